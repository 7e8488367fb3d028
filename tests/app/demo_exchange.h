// An exchange file built in process over a demo tree, as --exchange builds
// it: the tree's database loaded, the units and weapon objects in a world of
// the test's own, the exchange linked to them. It tells what the battle
// demo will compose from it (each step's frames, found by running the
// composed timeline alone) and which files the participants name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/exchange_builder.h"
#include "app/exchange_file.h"
#include "battle/demo/battle_demo.h"
#include "framework/config_table.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"
#include "tests/data/demo_story_world.h"

namespace QLN::Testing {

inline const std::filesystem::path ExchangeFixtures = std::filesystem::path(QLN_FIXTURES) / "battle" / "exchanges";

class CDemoExchange {
public:
    CDemoExchange(const std::string& tree, const std::string& fixture) : story_(tree)
    {
        story_.context.exchange = CSmartPointer<CBattleExchange>::Link(&exchange_);
        world_.game = story_.context.game;
        world_.exchange = story_.context.exchange;
        std::string error;
        EXPECT_TRUE(ReadExchangeFile((ExchangeFixtures / fixture).string(), file_, error)) << error;
        EXPECT_TRUE(BuildExchange(file_, world_, exchange_, error)) << error;
    }

    // Each composed step's frames: the frames the timeline shows it, a step
    // that ends at once taking the frame in which it latches its end.
    std::vector<int> StepFrames()
    {
        Demo::CBattleDemo demo;
        demo.InheritContext(story_.context);
        demo.Compose(story_.context);
        Demo::CDemoTimeline& timeline = demo.GetTimeline();
        CSceneContext& context = demo.GetContext();
        timeline.Reset(context);
        std::vector<int> frames;
        int shown = 0;
        int step = 0;
        while (!timeline.IsFinished() && shown < MaxTimelineFrames) {
            context.pass = true;
            timeline.Dispatch(context);
            ++shown;
            if (timeline.GetCurrent() == step) continue;
            frames.push_back(shown);
            shown = 0;
            step = timeline.GetCurrent();
        }
        EXPECT_TRUE(timeline.IsFinished()) << "the timeline never ended";
        return frames;
    }

    // The frame (from 1) of the demo in which the step starts.
    int StepStart(int step)
    {
        const std::vector<int> frames = StepFrames();
        int start = 1;
        for (int index = 0; index < step && index < static_cast<int>(frames.size()); ++index) start += frames[index];
        return start;
    }

    // The file a config id or keyword names, as a path in the tree; empty
    // when none.
    static std::filesystem::path TreeFile(const std::filesystem::path& tree, int configId)
    {
        return InTree(tree, ConfigTable.GetFileNameById(configId));
    }
    static std::filesystem::path TreeFile(const std::filesystem::path& tree, std::string_view keyword)
    {
        return InTree(tree, ConfigTable.GetFileName(keyword));
    }

    CBattleExchange& Exchange() { return exchange_; }
    SLG::CWorld& World() { return world_; }
    DemoData::DemoStoryWorld& Story() { return story_; }
    const CExchangeFile& File() const { return file_; }

private:
    static constexpr int MaxTimelineFrames = 100000;

    static std::filesystem::path InTree(const std::filesystem::path& tree, std::string name)
    {
        if (name.empty()) return {};
        for (char& c : name)
            if (c == '\\') c = '/';
        return tree / name;
    }

    DemoData::DemoStoryWorld story_;
    CBattleExchange exchange_;
    CExchangeFile file_;
    SLG::CWorld world_;   // after the exchange: it empties the exchange's links as it goes
};

} // namespace QLN::Testing
