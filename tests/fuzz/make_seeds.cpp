// Writes the seed corpus of the fuzz targets with the packer: one folder per
// target under the folder given on the command line. Run by "scripts/fuzz
// --seeds"; the output is committed under tests/fuzz/corpus/.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "campaign_record.h"
#include "framework/file/serializer.h"
#include "tools/pack/pack.h"

namespace {

using namespace QLN;
using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

void Write(const std::filesystem::path& file, const Bytes& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string SampleText()
{
    std::string text;
    for (int line = 0; line < 40; ++line) text += "<unit id=\"" + std::to_string(line % 9) + "\" name=\"\x83\x41\"/>\r\n";
    return text;
}

Bytes SizedStream(const Bytes& content)
{
    Bytes seed{static_cast<uint8_t>(content.size()), static_cast<uint8_t>(content.size() >> 8)};
    Bytes stream = *Pack::LzssEncode(content);
    seed.insert(seed.end(), stream.begin(), stream.end());
    return seed;
}

Bytes Gradient(uint32_t width, uint32_t height)
{
    Bytes pixels(width * height * 4);
    for (size_t index = 0; index < pixels.size(); ++index) pixels[index] = static_cast<uint8_t>(index / 4 % width * 16);
    return pixels;
}

Bytes StoredCampaign()
{
    Fuzz::CCampaignRecord record;
    for (int index = 0; index < 11; ++index) record.summary[index] = index * 100;
    record.progress[3].name = "hero";
    record.progress[3].abilities = {1, 2};
    record.progress[3].flags = {true, false, true};
    record.progress[8].level = 12;
    record.notes = {"a", ""};
    record.marks = {1, 2, 3};
    record.money = 5000;
    CSerializer serializer;
    serializer.SerializeObject(record);
    return serializer.GetBuffer();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fuzz_make_seeds CORPUS_FOLDER\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    const Bytes text = Text(SampleText());

    Write(corpus / "lzss/text", SizedStream(text));
    Write(corpus / "lzss/zeros", SizedStream(Bytes(300, 0)));

    Write(corpus / "yga/raw", Pack::PackYga(2, 1, Gradient(2, 1), false));
    Write(corpus / "yga/compressed", Pack::PackYga(16, 8, Gradient(16, 8), true));

    const std::vector<Pack::PackEntry> entries{
        {"config.xml", text},
        {"map\\m01.txt", Text("1,2,3\r\n4,5,6\r\n"), false},
        {"a.txt", Pack::ScrambleFile(text)},
    };
    Write(corpus / "archive/pack", Pack::PackArchive(ArchiveLayout::Pack, entries));
    Write(corpus / "archive/pack_ex", Pack::PackArchive(ArchiveLayout::PackEx, entries));
    Write(corpus / "archive/pack_dx", Pack::PackArchive(ArchiveLayout::PackDx, entries));

    Write(corpus / "serializer/campaign", StoredCampaign());

    // The first byte picks the line buffer's size.
    auto withBufferSize = [](uint8_t size, Bytes content) {
        content.insert(content.begin(), size);
        return content;
    };
    Write(corpus / "readline/list", withBufferSize(254, Text("a.ogg\r\n\r\n// note\r\n ,c.wav, 5\r\nse/d.wav,+7\r\n")));
    Write(corpus / "readline/long_line", withBufferSize(20, Text(std::string(300, 'x') + "\r\ny\nz\r")));
    Write(corpus / "readline/scrambled", withBufferSize(8, Pack::ScrambleFile(text)));
    return 0;
}
