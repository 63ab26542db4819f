// A stage for a board outside the play window: a few master rows (board size, taps, turn mode, lotted pieces,
// missions) loaded as the master-data answer would carry them, a play of it started, and occupants placed
// from a text picture. The board tests, the benchmark and the scenario driver's board scene share it.
//
// A picture has one line per row i of the grid and one token per column j; tokens off the hexagon are ".":
//
//   1..9   a normal piece of that id          -   an empty cell
//   O      circle special piece (10001)        #   a hole (gimmick 101)
//   V, H   line along / across the flow        x   a cell kept empty for the stage
//   R      rainbow special piece (20000)       gNNN  a gimmick of id NNN on that cell
#pragma once

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/StageInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"

namespace board_stage {

struct Stage {
    int boardId = 5;
    int moves = 20;
    int turnMode = 0;
    std::vector<int> lotted{1, 2, 3, 4, 5};
    // The first three star scores.
    int stars[3] = {100, 200, 300};
    // Rows of "MastStageMission" for stage 1; by default one mission that is never finished.
    std::string missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 1, "mipoId": 0, "bossId": 0,
                               "count": 9999, "phase": 1})";
    // Further tables, written as `, "MastX": [...]`; by default the special pieces' boss factors.
    std::string tables = R"(, "MastSupermipoBossFactor": [
        {"gimmickId": 10001, "factor": 12, "remark": ""}, {"gimmickId": 10002, "factor": 10, "remark": ""},
        {"gimmickId": 10003, "factor": 10, "remark": ""}, {"gimmickId": 20000, "factor": 20, "remark": ""},
        {"gimmickId": 30001, "factor": 20, "remark": ""}, {"gimmickId": 30002, "factor": 24, "remark": ""},
        {"gimmickId": 30003, "factor": 22, "remark": ""}, {"gimmickId": 30005, "factor": 32, "remark": ""},
        {"gimmickId": 30006, "factor": 40, "remark": ""}, {"gimmickId": 30007, "factor": 30, "remark": ""},
        {"gimmickId": 30008, "factor": 30, "remark": ""}])";
};

inline int gridSize(int boardId) {
    return boardId + 4;
}
inline bool onBoard(int boardId, int i, int j) {
    return i >= 0 && j >= 0 && i < gridSize(boardId) && j < gridSize(boardId) && std::abs(i - j) <= 4;
}

// The projects the board's occupants, carpets, goal and walls play, as the title scene keeps them loaded.
inline const std::vector<std::string>& boardProjects() {
    static const std::vector<std::string> files{"ch/ch_puzzle.ssbp", "ch/ef_puzzle_item.ssbp", "ch/ch_all.ssbp",
                                                "ch/ch_menu.ssbp",   "gi/gi_00001.ssbp",       "gi/gi_00101.ssbp",
                                                "gi/gi_00151.ssbp",  "gi/gi_00152.ssbp",       "gi/gi_99999.ssbp"};
    return files;
}

// `tables` is the inside of the "masterData" object; "" empties every table.
inline void loadTables(const std::string& tables) {
    rapidjson::Document answer;
    JsonUtil::Parse((R"({"masterVersion": "t", "masterData": {)" + tables + "}}").c_str(), &answer);
    GameManager::getInstance()->setMaster(answer);
}

// Loads the stage and starts a play of it on the normal map.
inline void load(const Stage& stage) {
    std::ostringstream tables;
    tables << R"("MastStage": [{"stageId": 1, "stageNumber": 1, "mapId": 1, "boardId": )" << stage.boardId
           << R"(, "mipoTypeCount": )" << stage.lotted.size() << R"(, "moveCount": )" << stage.moves
           << R"(, "turnMode": )" << stage.turnMode << R"(, "starScore1": )" << stage.stars[0] << R"(, "starScore2": )"
           << stage.stars[1] << R"(, "starScore3": )" << stage.stars[2] << R"(}], "MastStageMission": [)"
           << stage.missions << "]" << stage.tables;
    loadTables(tables.str());
    StageInfo* stages = StageInfo::getInstance();
    stages->initPrepareData(1);
    stages->setLottedMipoId(stage.lotted);
    GameData* data = GameManager::getInstance()->getGameData();
    data->setLastMapType(MapInfo::NORMAL);
    data->gameStartInit();
    GameManager::getInstance()->getGameLogData()->initLog();
    MipoCellIndex::setBoardId(stage.boardId);
}

// Puts one token's occupant straight on its cell; false for a token that names no cell of the board.
inline bool placeToken(MipoMatrix* board, int i, int j, const std::string& token) {
    if (token == "." || token == "-") return true;
    MipoCell* cell = board->findMatrix(i, j);
    if (!cell) return false;
    Mipo* piece = nullptr;
    if (token == "x") {
        cell->setInitialEmptyCell(true);
    } else if (token == "#") {
        board->addGimmick(cell, 101, 0, 0);
    } else if (token[0] == 'g') {
        board->addGimmick(cell, std::atoi(token.c_str() + 1), 1, 0);
    } else if (token == "O" || token == "V" || token == "H" || token == "R") {
        const GimmickId id = token == "O" ? 10001 : token == "V" ? 10002 : token == "H" ? 10003 : 20000;
        piece = board->addMipo(cell, id, 1);
    } else {
        piece = board->addMipo(cell, 1, std::atoi(token.c_str()));
    }
    if (piece) piece->playMipoStop();
    return true;
}

// Walks a board picture: one row a line, one cell a blank-separated token, blank lines skipped. Stops at the
// first token that `visit` refuses and returns false.
inline bool forEachToken(const std::string& picture,
                         const std::function<bool(int i, int j, const std::string& token)>& visit) {
    std::istringstream lines(picture);
    std::string line;
    int i = 0;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::string token;
        int j = 0;
        bool any = false;
        while (tokens >> token) {
            any = true;
            if (!visit(i, j, token)) return false;
            ++j;
        }
        if (any) ++i;
    }
    return true;
}

// Places a picture's occupants; returns the first token that names no cell, or "".
inline std::string place(MipoMatrix* board, const std::string& picture) {
    std::string refused;
    forEachToken(picture, [&](int i, int j, const std::string& token) {
        if (placeToken(board, i, j, token)) return true;
        refused = token + " at " + std::to_string(i) + "," + std::to_string(j);
        return false;
    });
    return refused;
}

// The token of one cell, as a picture writes it.
inline std::string tokenOf(MipoCell* cell) {
    if (!cell) return ".";
    if (Mipo* piece = cell->getMipo()) {
        switch (piece->getGimmickId()) {
            case 1:
                return std::to_string(piece->getMipoId());
            case 10001:
                return "O";
            case 10002:
                return "V";
            case 10003:
                return "H";
            case 20000:
                return "R";
            default:
                return "p" + std::to_string(piece->getGimmickId());
        }
    }
    if (MipoGimmick* inner = cell->getInnerGimmick())
        return inner->getGimmickId() == 101 ? "#" : "g" + std::to_string(inner->getGimmickId());
    if (cell->getBoss()) return "B";
    if (cell->getInitialEmptyCell()) return "x";
    return "-";
}

// The board as a picture, one row per line, tokens joined by single spaces.
inline std::string picture(MipoMatrix* board, int boardId) {
    std::string out;
    for (int i = 0; i < gridSize(boardId); ++i) {
        for (int j = 0; j < gridSize(boardId); ++j) {
            if (j) out += ' ';
            out += onBoard(boardId, i, j) ? tokenOf(board->findMatrix(i, j)) : ".";
        }
        out += '\n';
    }
    return out;
}

// A picture with its indentation and spacing made plain, to compare with `picture`.
inline std::string normalised(const std::string& text) {
    std::istringstream lines(text);
    std::string line, out;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::string token, row;
        while (tokens >> token) row += (row.empty() ? "" : " ") + token;
        if (!row.empty()) out += row + "\n";
    }
    return out;
}

}  // namespace board_stage
