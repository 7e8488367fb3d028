// Saving and the save screen: a save of a campaign with 16 progress records
// (storing it, and storing plus the atomic write with its flushes) beside a
// plain write of the same bytes; the scan of 100 saves beside plain reads of
// the same files; and opening the save screen over those 100 saves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "platform/folders.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "story/saves/save_file.h"
#include "story/saves/save_load_context.h"
#include "tests/support/database_start.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace QLN;

constexpr int RecordCount = 16;

// Scenario 0 and characters 0..15, each with a trained record.
void FillDatabase(CGameDatabase& database)
{
    database.scenarios.scenarios[0].chapterNumber = 1;
    for (int chara = 0; chara < RecordCount; ++chara) database.charas.charas[chara];
}

CCampaign SixteenRecords()
{
    CCampaign campaign;
    campaign.Reset();
    campaign.summary.hero = 0;
    campaign.summary.currentScenario = 0;
    for (int chara = 0; chara < RecordCount; ++chara) {
        campaign.party.insert(chara);
        CCharaProgress& record = *campaign.GetProgress(chara, true);
        record.level = 10 + chara;
        record.trainedAbilities = {{4, 2}, {9, 1}};
        record.items = {{0, 1}};
    }
    campaign.itemCounts[0] = 3;
    return campaign;
}

std::vector<uint8_t> Stored(CCampaign campaign)
{
    CSerializer serializer;
    serializer.SerializeObject(campaign);
    return serializer.GetBuffer();
}

void SaveStoreOnly(benchmark::State& state)
{
    CCampaign campaign = SixteenRecords();
    for (auto _ : state) {
        CSerializer serializer;
        serializer.SerializeObject(campaign);
        benchmark::DoNotOptimize(serializer.GetBuffer().data());
    }
}
BENCHMARK(SaveStoreOnly)->Unit(benchmark::kMicrosecond);

void SaveStoreAndAtomicWriteWithFlushes(benchmark::State& state)
{
    const Testing::CTempFolder folder("save-bench");
    CFileAccessor::SetUserFolder(folder.Path().string());
    CCampaign campaign = SixteenRecords();
    for (auto _ : state) benchmark::DoNotOptimize(WriteSaveFile(campaign, 1));
}
BENCHMARK(SaveStoreAndAtomicWriteWithFlushes)->Unit(benchmark::kMicrosecond);

// The reference: the same bytes written in place, without any flush.
void SaveReference_PlainWrite(benchmark::State& state)
{
    const Testing::CTempFolder folder("save-bench");
    const std::vector<uint8_t> bytes = Stored(SixteenRecords());
    const std::string path = (folder.Path() / "001.sav").string();
    for (auto _ : state) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}
BENCHMARK(SaveReference_PlainWrite)->Unit(benchmark::kMicrosecond);

// A user folder with the 100 slots saved.
class CHundredSaves {
public:
    CHundredSaves()
    {
        CFileAccessor::SetUserFolder(folder_.Path().string());
        CCampaign campaign = SixteenRecords();
        for (int number = FirstSaveNumber; number <= LastSaveNumber; ++number) WriteSaveFile(campaign, number);
    }
    std::filesystem::path SaveFolder() const { return folder_.Path() / "savedata"; }

private:
    Testing::CTempFolder folder_{"save-bench"};
};

void ScanHundredSaves(benchmark::State& state)
{
    const CHundredSaves saves;
    CGameDatabase database;
    FillDatabase(database);
    for (auto _ : state) {
        CSaveLoadContext context;
        context.ScanSaveFiles(database);
        benchmark::DoNotOptimize(context.FindSummary(100));
    }
}
BENCHMARK(ScanHundredSaves)->Unit(benchmark::kMicrosecond);

// The reference: reading the same 100 files whole with the standard library.
void ScanReference_PlainReads(benchmark::State& state)
{
    const CHundredSaves saves;
    for (auto _ : state) {
        for (int number = FirstSaveNumber; number <= LastSaveNumber; ++number) {
            char name[8];
            std::snprintf(name, sizeof name, "%03d.sav", number);
            std::ifstream file(saves.SaveFolder() / name, std::ios::binary);
            std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}
BENCHMARK(ScanReference_PlainReads)->Unit(benchmark::kMicrosecond);

// The real game on the demo data, from the title's "ロード" to the end of the
// frame that made the save screen and drew it; only that span is timed.
void OpenSaveScreenOverHundredSaves(benchmark::State& state)
{
    CFileAccessor::SetBaseFolder(ExecutableFolder() + "../demo");
    const CHundredSaves saves;
    // The logo clicked away, then "ロード" once the title takes input.
    constexpr const char* ToTheSaveScreen = "36 tap left\n110 mouse 170 383\n111 tap left\n";
    for (auto _ : state) {
        Testing::ForgetLoadedNames();
        auto script = std::make_unique<CInputScript>();
        std::string error;
        script->Parse(ToTheSaveScreen, error);
        auto platform = CreateHeadlessPlatform(std::move(script));
        CGameMain::RunOptions options;
        options.gameData = MakeGameData();
        using Clock = std::chrono::steady_clock;
        Clock::time_point opened{};
        CSmartPointer<CSceneFactory> scenes = MakeSceneFactory();
        options.sceneFactory = CSmartPointer<CSceneFactory>(new CSceneFactory);
        for (int type = 0; type < SceneTypeCount; ++type)
            options.sceneFactory->Register(type, [scenes, type, &opened] {
                if (type == SceneSaveLoad) opened = Clock::now();
                CSmartPointer<CCompositeNode> scene;
                scenes->Create(scene, type);
                return scene;
            });
        options.afterFrame = [&](int, CGameMain& game) {
            if (opened == Clock::time_point{}) return;
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - opened).count());
            game.CloseApp();
        };
        auto sound = CreateSilentSoundDevice();
        CGameApp app(*platform, *sound, options);
        RunApplication(app);
    }
}
BENCHMARK(OpenSaveScreenOverHundredSaves)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
