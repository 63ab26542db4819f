// Cells of a board without the board node, built from a text picture, for the tests of cells, groups and
// deletion. The picture has one line per row i of the grid and one token per column j, as in the board tests:
//
//   1..9   a normal piece of that id          -   an empty cell
//   O      circle special piece (10001)        #   a hole (gimmick 101)
//   V, H   line along / across the flow        .   no cell (off the hexagon)
//   R, Rn  rainbow special piece of kind n     gNNN  a gimmick of id NNN; "1+g501" stacks occupants
//   B      the boss, covering its block        W   a valid (fixed) wall is added with wall()
//
// `marks` draws the grid back with '*' on the cells a predicate picks, so that a test compares areas as pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Platform/AudioEngine.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Tools/bench/BoardStage.h"

namespace celltest {

// The smallest board, empty, and with the boss standing on (1, 1).
inline const char* const EMPTY_1 = R"(
    - - - - -
    - - - - -
    - - - - -
    - - - - -
    - - - - -)";
inline const char* const BOSS_1 = R"(
    - - - - -
    - B - - -
    - - - - -
    - - - - -
    - - - - -)";

class CellGrid {
public:
    explicit CellGrid(int boardId, engine::Node* parent = nullptr) : boardId_(boardId), parent_(parent) {
        MipoCellIndex::setBoardId(boardId);
        const int n = size();
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (!onBoard(i, j)) continue;
                auto cell = std::make_unique<MipoCell>();
                cell->initWithIndex(i, j, nullptr);
                cells.push_back(cell.get());
                owned_.push_back(std::move(cell));
            }
        }
        for (MipoCell* c : cells) {
            const int i = c->getIndex().i;
            const int j = c->getIndex().j;
            c->setFront(at(i + 1, j + 1));
            c->setBack(at(i - 1, j - 1));
            c->setLeftFront(at(i + 1, j));
            c->setLeftBack(at(i, j - 1));
            c->setRightFront(at(i, j + 1));
            c->setRightBack(at(i - 1, j));
            c->setRight(at(i - 1, j + 1));
            c->setLeft(at(i + 1, j - 1));
        }
    }
    ~CellGrid() {
        for (auto& occupant : occupants_) {
            if (occupant->getParent()) occupant->removeFromParent();
        }
    }
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;

    int size() const { return boardId_ + 4; }
    bool onBoard(int i, int j) const { return i >= 0 && j >= 0 && i < size() && j < size() && std::abs(i - j) <= 4; }
    MipoCell* at(int i, int j) const {
        for (MipoCell* c : cells) {
            if (c->getIndex().i == i && c->getIndex().j == j) return c;
        }
        return nullptr;
    }

    // Places every token of the picture; a failed expectation names a token that is not understood.
    void place(const std::string& picture) {
        board_stage::forEachToken(picture, [this](int i, int j, const std::string& token) {
            std::istringstream parts(token);
            std::string part;
            while (std::getline(parts, part, '+')) placePart(i, j, part);
            return true;
        });
    }

    // A wall between two cells that share a diagonal side.
    MipoGimmick* wall(int i, int j, int i2, int j2, GimmickId id = GIMMICK_WALL_FIXED) {
        MipoGimmick* w = keep(MipoGimmick::createWithVariables(id, 0, 0));
        if (MipoCell* a = at(i, j)) a->addWall(w, i2, j2);
        if (MipoCell* b = at(i2, j2)) b->addWall(w, i, j);
        return w;
    }

    void pairWarp(int i, int j, int i2, int j2) {
        at(i, j)->setWarpPairCell(at(i2, j2));
        at(i2, j2)->setWarpPairCell(at(i, j));
    }

    // The grid drawn with '*' where the predicate holds and '-' elsewhere.
    std::string marks(const std::function<bool(MipoCell*)>& picked) const {
        std::ostringstream out;
        for (int i = 0; i < size(); ++i) {
            for (int j = 0; j < size(); ++j) {
                if (j) out << ' ';
                MipoCell* c = at(i, j);
                out << (!c ? '.' : picked(c) ? '*' : '-');
            }
            out << '\n';
        }
        return out.str();
    }

    // Trims each line and drops blank ones, so that expected pictures can be indented raw strings.
    static std::string normalised(const std::string& text) {
        std::istringstream lines(text);
        std::ostringstream out;
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream tokens(line);
            std::string token;
            bool first = true;
            while (tokens >> token) {
                out << (first ? "" : " ") << token;
                first = false;
            }
            if (!first) out << '\n';
        }
        return out.str();
    }

    std::vector<MipoCell*> cells;

private:
    template <class T>
    T* keep(T* occupant) {
        occupants_.emplace_back(occupant);
        if (parent_) parent_->addChild(occupant);
        return occupant;
    }

    void placePart(int i, int j, const std::string& part) {
        if (part == "." || part == "-") return;
        MipoCell* cell = at(i, j);
        ASSERT_NE(cell, nullptr) << "token " << part << " at " << i << "," << j << " is off the board";
        auto piece = [&](GimmickId g, int id) {
            Mipo* p = keep(Mipo::createWithVariables(g, id));
            cell->setMipo(p);
            p->resetPosition();
        };
        auto gimmick = [&](GimmickId g) {
            MipoGimmick* made = isSoda(g) ? makeSoda(g) : MipoGimmick::createWithVariables(g, 0, 0);
            cell->addGimmick(keep(made));
            made->resetPosition();
        };
        if (part.size() == 1 && part[0] >= '1' && part[0] <= '9') {
            piece(GIMMICK_NORMAL, part[0] - '0');
        } else if (part == "O") {
            piece(GIMMICK_CIRCLE, 0);
        } else if (part == "V") {
            piece(GIMMICK_LINE_V, 0);
        } else if (part == "H") {
            piece(GIMMICK_LINE_H, 0);
        } else if (part[0] == 'R') {
            piece(GIMMICK_RAINBOW, part.size() > 1 ? std::atoi(part.c_str() + 1) : 1);
        } else if (part == "#") {
            gimmick(GIMMICK_HOLE);
        } else if (part == "B") {
            MipoBoss* boss = keep(MipoBoss::createWithBossId(1));
            for (MipoCell* c : {cell, cell->getRightFront(), cell->getLeftFront(), cell->getFront()}) {
                if (c) c->setBoss(boss);
            }
            boss->setMipoCell(cell);
        } else if (part[0] == 'g') {
            gimmick(std::atoi(part.c_str() + 1));
        } else {
            ADD_FAILURE() << "unknown token " << part;
        }
    }

    // The warp sodas answer as their family will: entries 111-141, exits 112-142 and the spring-out 161,
    // none of the exits fillable. The family itself is built later; this stands in for it here.
    class Soda : public MipoGimmick {
    public:
        bool isWarpIn() const override { return gimmickId % 10 == 1 && gimmickId != GIMMICK_SPRING_OUT; }
        bool isWarpOut() const override { return gimmickId % 10 == 2 || gimmickId == GIMMICK_SPRING_OUT; }
        bool isFillable() const override { return !isWarpOut() && MipoGimmick::isFillable(); }
    };
    static bool isSoda(GimmickId g) {
        return (g >= 111 && g <= 142 && (g % 10 == 1 || g % 10 == 2)) || g == GIMMICK_SPRING_OUT;
    }
    static MipoGimmick* makeSoda(GimmickId g) {
        auto* soda = new Soda();
        soda->initWithGimmickId(g, 0, 0);
        soda->autorelease();
        return soda;
    }

    int boardId_;
    engine::Node* parent_;
    std::vector<std::unique_ptr<MipoCell>> owned_;
    std::vector<engine::RefPtr<MipoBase>> occupants_;
};

// A headless scene with the board's animation projects loaded, so that occupants play their real motions.
class CellScreen : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        engine::AudioEngine::useSilentOutput();
        for (const char* file : {"ch/ch_puzzle.ssbp", "ch/ef_puzzle_item.ssbp", "ch/ch_all.ssbp", "ui/ui_puzzle.ssbp"})
            engine::AnimeDataStore::getInstance().addData(file);
        // Every gimmick project the package has, the goal and the carpet among them.
        for (const auto& entry : std::filesystem::directory_iterator(MIPO_BUILD_DIR "/package/gi")) {
            if (entry.path().extension() == ".ssbp")
                engine::AnimeDataStore::getInstance().addData("gi/" + entry.path().filename().string());
        }
        engine::Random::seed(1);
        GameManager::getInstance()->turnedAround = 0;
        stage_ = engine::Node::create();
        rootLayer_->addChild(stage_);
    }
    void TearDown() override {
        grid.reset();
        stage_->removeFromParent();
        GameManager::getInstance()->turnedAround = 0;
        engine::AudioEngine::end();
        UiScreen::TearDown();
    }

    CellGrid& build(int boardId, const std::string& picture) {
        grid = std::make_unique<CellGrid>(boardId, stage_);
        grid->place(picture);
        return *grid;
    }
    MipoCell* at(int i, int j) const { return grid->at(i, j); }
    std::string marks(const std::function<bool(MipoCell*)>& picked) const { return grid->marks(picked); }
    static std::string picture(const std::string& text) { return CellGrid::normalised(text); }

    // The node the occupants hang from, standing in for the board node.
    engine::Node* stage() const { return stage_; }

    std::unique_ptr<CellGrid> grid;

private:
    engine::Node* stage_ = nullptr;
};

}  // namespace celltest
