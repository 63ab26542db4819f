// Master data: a document of 2,000 stages with their missions, rewards and boards, from text into the managers,
// against RapidJSON parsing the same text.
#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameManager.h"
#include "Data/Info/StageInfo.h"
#include "Tools/bench/Bench.h"

namespace {

constexpr int STAGES = 2000;

// Writes one table row as an object of whole-number columns, in the order given. The writer must
// stand inside an open array, since the row has no key of its own.
void row(rapidjson::Writer<rapidjson::StringBuffer>& out, std::initializer_list<std::pair<const char*, int>> columns) {
    out.StartObject();
    for (const auto& [name, value] : columns) {
        out.Key(name);
        out.Int(value);
    }
    out.EndObject();
}

std::string masterDocument() {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartObject();
    out.Key("masterVersion");
    out.String("bench");
    out.Key("masterData");
    out.StartObject();
    out.Key("MastStage");
    out.StartArray();
    for (int id = 1; id <= STAGES; ++id) {
        // The maps are uneven: id / 20 + 1 puts stages 1 to 19 on map 1, stage 20 opens map 2, and
        // stage 2000 is alone on map 101. Boards cycle through 1 to 5, so stage 5 is back on board
        // 1.
        row(out, {{"stageId", id},      {"stageNumber", id},  {"mapId", id / 20 + 1}, {"boardId", id % 5 + 1},
                  {"mipoGroupId", 1},   {"mipoTypeCount", 4}, {"moveCount", 25},      {"turnMode", id % 3},
                  {"difficulty", 0},    {"starScore1", 1000}, {"starScore2", 2000},   {"starScore3", 3000},
                  {"starScore4", 5000}, {"itemScoreup", 1},   {"itemRainbow", 1},     {"itemDrumset", 1},
                  {"itemMovesup", 1},   {"itemHandbell", 1},  {"itemSnowtamb", 1},    {"itemXylophone", 1}});
    }
    out.EndArray();
    out.Key("MastStageMission");
    out.StartArray();
    for (int id = 1; id <= STAGES; ++id) {
        for (int m = 0; m < 2; ++m) {
            // Ten ids are set aside for each stage, so the two missions never share one: stage 7
            // gets 70 and 71, stage 8 gets 80 and 81.
            row(out, {{"stageId", id},
                      {"stageMissionId", id * 10 + m},
                      {"gimmickId", m == 0 ? 1 : 201},
                      {"mipoId", m},
                      {"bossId", 0},
                      {"count", 30},
                      {"phase", 1}});
        }
    }
    out.EndArray();
    out.Key("MastStageReward");
    out.StartArray();
    for (int id = 1; id <= STAGES; ++id) {
        row(out, {{"stageId", id}, {"commodityId", 511}, {"rewardType", 1}, {"amount", 100}});
    }
    out.EndArray();
    out.Key("MastStageSet");
    out.StartArray();
    for (int id = 1; id <= STAGES; ++id) {
        for (int cell = 0; cell < 10; ++cell) {
            // Ten different cells a stage, five to a row: cell 7 gives left index 2 and right
            // index 3. With 20,000 rows this is the largest of the four tables.
            row(out, {{"stageId", id},
                      {"gimmickId", 201},
                      {"mipoIndex", 999},
                      {"bossId", 0},
                      {"value", 1},
                      {"initialLeftIndex", cell % 5},
                      {"initialRightIndex", cell / 5 + 2},
                      {"phase", 1}});
        }
    }
    out.EndArray();
    out.EndObject();
    out.EndObject();
    // The returned string copies the text, because the buffer behind GetString ends with this
    // function.
    return text.GetString();
}

}  // namespace

BENCH_CASE("master data: loading 2,000 stages") {
    const std::string text = masterDocument();
    // The document is made and destroyed inside the timed call, so its allocations count here just
    // as they do in the load below.
    const double parse = bench::medianSeconds(9, [&] {
        rapidjson::Document document;
        document.Parse(text.c_str());
    });
    // The text is parsed again in here, so the ratio below holds the parse as well as the load:
    // with a parse of 10 ms, the limit of 3 leaves 20 ms for setMaster.
    const double load = bench::medianSeconds(9, [&] {
        rapidjson::Document document;
        document.Parse(text.c_str());
        GameManager::getInstance()->setMaster(document);
    });
    // Counted before the small document goes in, so the note tells what the last timed load left
    // in the map.
    const size_t stages = StageInfo::getInstance()->stageMastMap.size();
    rapidjson::Document empty;
    empty.Parse(R"({"masterVersion": ""})");
    GameManager::getInstance()->setMaster(empty);
    char note[128];
    std::snprintf(note, sizeof note, "%zu stages, %zu KB: parse %.2f ms, parse and load %.2f ms", stages,
                  text.size() / 1024, parse * 1000, load * 1000);
    // A parse too short for the clock to see gives a figure of 0 instead of a division by zero.
    return {bench::Result{parse > 0 ? load / parse : 0, 3, "x", true, note}};
}
