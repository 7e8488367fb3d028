// The file layer's speed beside a reference in the same run: LZSS decoding
// beside a memcpy, LZSS encoding (the packer's) beside zlib on the same
// bytes, and finding and reading one entry of a 1,000-entry archive.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "framework/file/file_accessor.h"
#include "framework/file/lzss.h"
#include "tools/pack/pack.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace QLN;

// Text shaped like the game's data files, so the stream has the usual mix of
// literals and references.
std::vector<uint8_t> DataLikeText(size_t size)
{
    // Appends XML-like unit records until the text reaches size; the id repeats every 97 lines, x
    // every 40 and hp every 13, so the encoder meets the mix of fresh bytes and repeated runs it
    // meets in the data files.
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += "<unit id=\"" + std::to_string(line % 97) + "\" x=\"" + std::to_string(line * 7 % 40) + "\" hp=\"" +
                std::to_string(100 + line % 13) + "\"/>\r\n";
    // The loop overshoots by up to one record, so resize cuts to exactly size bytes, even
    // mid-line; the byte counts reported below rely on plain having the requested size.
    text.resize(size);
    return {text.begin(), text.end()};
}

std::vector<uint8_t> Encoded(const std::vector<uint8_t>& plain)
{
    std::vector<uint8_t> stream;
    CLzss().Encode(plain, stream);
    return stream;
}

// Members initialise in declaration order, so plain (1 << 20 = 1,048,576 bytes) is filled before
// stream is encoded from it; swapping the two would encode an empty vector.
struct CompressedText {
    std::vector<uint8_t> plain = DataLikeText(1 << 20);
    std::vector<uint8_t> stream = Encoded(plain);
};

// A function-local static, built on first use, so generating and encoding the megabyte happens
// outside every timed loop and all four codec benchmarks share the same bytes.
const CompressedText& Compressed()
{
    static CompressedText compressed;
    return compressed;
}

void BM_LzssDecode(benchmark::State& state)
{
    const CompressedText& compressed = Compressed();
    // Sized once to the plain length, so each Decode writes into memory that already exists and
    // the loop times decoding rather than allocation.
    std::vector<uint8_t> output(compressed.plain.size());
    CLzss codec;
    for (auto _ : state) {
        codec.Decode(compressed.stream, output);
        benchmark::DoNotOptimize(output.data());
    }
    // Counts decoded bytes, the same 1 MiB the memcpy reference copies, so the two rates compare
    // directly.
    state.SetBytesProcessed(state.iterations() * output.size());
}
BENCHMARK(BM_LzssDecode);

void BM_LzssDecodeReference_Memcpy(benchmark::State& state)
{
    const CompressedText& compressed = Compressed();
    std::vector<uint8_t> output(compressed.plain.size());
    for (auto _ : state) {
        std::memcpy(output.data(), compressed.plain.data(), output.size());
        benchmark::DoNotOptimize(output.data());
        // Without ClobberMemory the copy's destination is never read, and the compiler could drop
        // the memcpy from the loop.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * output.size());
}
BENCHMARK(BM_LzssDecodeReference_Memcpy);

void BM_LzssEncode(benchmark::State& state)
{
    const CompressedText& compressed = Compressed();
    CLzss codec;
    std::vector<uint8_t> stream;
    for (auto _ : state) {
        if (codec.Encode(compressed.plain, stream) != CLzss::kEncoded) state.SkipWithError("not encoded");
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(state.iterations() * compressed.plain.size());
    // Compressed over plain size from the last pass; a value of 0.25 would mean the stream is a
    // quarter of the input.
    state.counters["ratio"] = static_cast<double>(stream.size()) / compressed.plain.size();
}
BENCHMARK(BM_LzssEncode);

// zlib at its default level: a dictionary coder of the same family, with
// hash chains over a 32 KiB window.
void BM_LzssEncodeReference_Zlib(benchmark::State& state)
{
    const CompressedText& compressed = Compressed();
    // compressBound is the largest output compress2 can make for this input, so the buffer never
    // runs short.
    std::vector<uint8_t> stream(compressBound(compressed.plain.size()));
    uLongf streamSize = 0;
    for (auto _ : state) {
        // compress2 reads streamSize as the buffer's room and overwrites it with the length
        // written, so it must be reset before every call.
        streamSize = stream.size();
        if (compress2(stream.data(), &streamSize, compressed.plain.data(), compressed.plain.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
            state.SkipWithError("zlib failed");
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(state.iterations() * compressed.plain.size());
    state.counters["ratio"] = static_cast<double>(streamSize) / compressed.plain.size();
}
BENCHMARK(BM_LzssEncodeReference_Zlib);

constexpr int kEntries = 1000;

// data1.dat in a scratch base folder, with 1,000 compressed entries of about
// 2 KiB each; lookups go for the last entry, the longest table walk.
class CArchiveFolder {
public:
    CArchiveFolder()
    {
        std::vector<Pack::PackEntry> entries;
        for (int index = 0; index < kEntries; ++index) {
            // Entries run from 2000 to 2099 bytes, and the first byte carries the index's low 8
            // bits, so neighbouring entries differ.
            std::vector<uint8_t> content = DataLikeText(2000 + index % 100);
            content[0] = static_cast<uint8_t>(index);
            // Stored with backslashes; LastName asks for the same entry with forward slashes and
            // the archive name in front.
            entries.push_back({"map\\m" + std::to_string(index) + ".txt", content});
        }
        // Kept to give the expected byte count and the reference copy the same bytes as the packed
        // last entry.
        lastEntry_ = entries.back().data;
        std::vector<uint8_t> archive = Pack::PackArchive(ArchiveLayout::PackEx, entries);
        folder_.Put("data1.dat", std::string_view(reinterpret_cast<const char*>(archive.data()), archive.size()));
        // Sets the base folder for every later CFileAccessor; since ArchiveFolder holds a static,
        // this runs once per process.
        CFileAccessor::SetBaseFolder(folder_.Path().string());
    }

    // kEntries - 1 = 999, the last entry packed.
    std::string LastName() const { return "data1/map/m" + std::to_string(kEntries - 1) + ".txt"; }
    const std::vector<uint8_t>& LastEntry() const { return lastEntry_; }

private:
    Testing::CTempFolder folder_{"file-bench"};
    std::vector<uint8_t> lastEntry_;
};

const CArchiveFolder& ArchiveFolder()
{
    static CArchiveFolder folder;
    return folder;
}

void BM_ArchiveFindAndRead(benchmark::State& state)
{
    const CArchiveFolder& folder = ArchiveFolder();
    const std::string name = folder.LastName();
    for (auto _ : state) {
        // A fresh accessor each pass, so every iteration repeats the lookup and read and nothing
        // carries over.
        CFileAccessor file;
        if (file.Read(name) != ReadResult::Loaded) state.SkipWithError("entry not found");
        benchmark::DoNotOptimize(file.GetMemory());
    }
    state.SetBytesProcessed(state.iterations() * folder.LastEntry().size());
}
BENCHMARK(BM_ArchiveFindAndRead);

void BM_ArchiveFindAndReadReference_Memcpy(benchmark::State& state)
{
    // The last entry is 2000 + 999 % 100 = 2099 bytes, the same size the archive benchmark
    // reports.
    const std::vector<uint8_t>& entry = ArchiveFolder().LastEntry();
    std::vector<uint8_t> output(entry.size());
    for (auto _ : state) {
        std::memcpy(output.data(), entry.data(), entry.size());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * entry.size());
}
BENCHMARK(BM_ArchiveFindAndReadReference_Memcpy);

} // namespace
