// Reading config.xml: a generated 10,000-entry file parsed by the grammar
// frame, beside a plain read of the same file through the file accessor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The load benchmark checks the parsed table's size against this count, so a table that drops
// entries is reported as an error instead of being timed. Every key is a distinct KEYWORD_i, so no
// entry can replace another.
constexpr int EntryCount = 10000;

// The file is written once into a temporary base folder and removed at exit.
class CGeneratedConfig {
public:
    CGeneratedConfig()
    {
        fs::create_directories(m_folder / "data1");
        // The data1 folder is created before the stream opens because an ofstream does not create
        // folders. Binary mode keeps each "\r\n" as two bytes.
        std::ofstream out(m_folder / QLN::ConfigXmlFileName, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!-- generated -->\r\n<config>\r\n";
        for (int i = 0; i < EntryCount; ++i)
            out << "\t<confinfo id=\"KEYWORD_" << i << "\" src=\"data1/folder/file_" << i << ".xml\"/>\r\n";
        out << "</config>\r\n";
        // tellp gives the bytes written so far, including what is still buffered. This is the size
        // both benchmarks report as bytes processed.
        m_size = static_cast<int64_t>(out.tellp());
    }

    void UseAsBaseFolder() const { QLN::CFileAccessor::SetBaseFolder(m_folder.Path().string()); }
    int64_t Size() const { return m_size; }

private:
    QLN::Testing::CTempFolder m_folder{"config-bench"};
    int64_t m_size = 0;
};

// The file is generated only on the first call. The base folder is set again on every call because
// it is process-wide and other benchmarks in the run change it.
const CGeneratedConfig& GeneratedConfig()
{
    static const CGeneratedConfig config;
    config.UseAsBaseFolder();
    return config;
}

void BM_PlainReadOfConfigXml(benchmark::State& state)
{
    // Generation happens before the timed loop, so only the read is measured.
    const int64_t size = GeneratedConfig().Size();
    for (auto _ : state) {
        QLN::CFileAccessor accessor;
        benchmark::DoNotOptimize(accessor.Read(QLN::ConfigXmlFileName));
        benchmark::DoNotOptimize(accessor.GetMemory());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_PlainReadOfConfigXml)->Unit(benchmark::kMillisecond);

void BM_LoadConfigFile(benchmark::State& state)
{
    const int64_t size = GeneratedConfig().Size();
    for (auto _ : state) {
        QLN::CConfigTable table;
        QLN::LoadConfigFile(table, QLN::ConfigXmlFileName);
        // Both counts come from the same constant, so any lost or merged entry marks the run as
        // failed.
        if (table.files.size() != EntryCount) state.SkipWithError("the generated file did not load whole");
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_LoadConfigFile)->Unit(benchmark::kMillisecond);

} // namespace
