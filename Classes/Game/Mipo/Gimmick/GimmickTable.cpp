// The rows of the gimmick table, one for each run of kinds that share a class and attributes.
#include "Game/Mipo/Gimmick/GimmickTable.h"

#include <map>

#include "Game/Mipo/Gimmick/MipoGimmickFamilies.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"

namespace gimmick_table {

namespace {

constexpr Maker PLAIN = {nullptr, "MipoGimmick"};

constexpr GimmickInfo::EStageKind INIT = GimmickInfo::STAGE_INIT_GIMMICK;
constexpr GimmickInfo::EStageKind MIPO = GimmickInfo::STAGE_MIPO;
constexpr GimmickInfo::EStageKind START = GimmickInfo::STAGE_START_GIMMICK;

// clang-format off
// kinds | class | stage kind, blocking, deletable, never deletable, outer, moves with the refill | levelled,
// deleted by a neighbour
const std::vector<Row> ROWS = {
    {{{0, 0}}, PLAIN, {INIT, true, true, true, false, false}, false, false},
    {{{1, 1}}, PLAIN, {MIPO, true, false, false, true, true}, false, false},
    {{{11, 11}, {21, 21}}, PLAIN, {START, true, false, true, false, true}, false, false},
    {{{101, 101}}, PLAIN, {INIT, false, false, true, false, false}, false, false},
    {{{111, 112}, {121, 122}, {131, 132}, {141, 142}}, Maker::of<MipoGimmickSoda>("MipoGimmickSoda"),
     {INIT, false, false, true, true, false}, false, false},
    {{{151, 151}}, Maker::of<MipoGimmickWall>("MipoGimmickWall"),
     {INIT, true, false, true, false, false}, false, false},
    {{{152, 152}}, Maker::of<MipoGimmickWallProtrude>("MipoGimmickWallProtrude"),
     {INIT, true, false, true, false, false}, false, false},
    {{{161, 161}}, Maker::of<MipoGimmickSpringOutSoda>("MipoGimmickSpringOutSoda"),
     {INIT, false, false, true, true, false}, false, false},
    {{{201, 201}}, PLAIN, {START, true, true, false, false, true}, false, true},
    {{{202, 203}}, PLAIN, {START, true, true, false, false, true}, true, true},
    {{{220, 229}}, Maker::of<MipoGimmickBox>("MipoGimmickBox"), {START, true, true, false, false, true}, false, false},
    {{{231, 231}}, PLAIN, {START, true, true, false, false, true}, false, true},
    {{{301, 305}}, Maker::of<MipoGimmickJelly>("MipoGimmickJelly"),
     {START, false, true, false, true, false}, false, false},
    {{{311, 311}}, Maker::of<MipoGimmickJellyMaterial>("MipoGimmickJellyMaterial"),
     {START, true, true, false, false, true}, false, false},
    {{{361, 365}, {371, 375}}, Maker::of<MipoGimmickJelly>("MipoGimmickJelly"),
     {START, false, true, false, true, false}, false, false},
    {{{401, 401}}, PLAIN, {START, true, true, false, false, false}, false, true},
    {{{402, 407}}, PLAIN, {START, true, true, false, false, false}, true, true},
    {{{501, 501}}, Maker::of<MipoGimmickDount>("MipoGimmickDount"),
     {START, true, true, false, true, false}, false, false},
    {{{601, 601}}, Maker::of<MipoGimmickChocolatePortrait>("MipoGimmickChocolatePortrait"),
     {START, true, true, false, false, false}, false, false},
    {{{611, 611}}, Maker::of<MipoGimmickChocolatePortraitChange>("MipoGimmickChocolatePortraitChange"),
     {START, true, true, false, false, false}, false, false},
    {{{701, 701}}, PLAIN, {START, true, true, false, false, false}, false, false},
    {{{702, 703}}, PLAIN, {START, true, true, false, false, false}, true, false},
    {{{801, 801}}, Maker::of<MipoGimmickCottonCandy>("MipoGimmickCottonCandy"),
     {START, true, true, false, false, false}, false, false},
    {{{891, 891}}, Maker::of<MipoGimmickCottonCandyMaker>("MipoGimmickCottonCandyMaker"),
     {INIT, true, false, true, false, false}, false, false},
    {{{900, 909}}, Maker::of<MipoGimmickBalloonMoveUp>("MipoGimmickBalloonMoveUp"),
     {START, true, true, false, false, true}, false, false},
    {{{910, 915}}, Maker::of<MipoGimmickBalloonKey>("MipoGimmickBalloonKey"),
     {START, true, true, false, false, true}, false, false},
    {{{1001, 1001}}, Maker::of<MipoGimmickPopcorn>("MipoGimmickPopcorn"),
     {START, true, true, false, false, true}, false, false},
    {{{1101, 1101}}, Maker::of<MipoGimmickCookie>("MipoGimmickCookie"),
     {START, true, true, false, false, false}, false, false},
    {{{1201, 1201}}, Maker::of<MipoGimmickJellyPortrait>("MipoGimmickJellyPortrait"),
     {START, false, true, false, true, false}, false, false},
    {{{1301, 1301}}, PLAIN, {START, true, true, false, false, true}, false, true},
    {{{1302, 1302}}, PLAIN, {START, true, true, false, false, true}, true, true},
    {{{1321, 1321}}, PLAIN, {START, true, true, false, false, false}, false, true},
    {{{1322, 1322}}, PLAIN, {START, true, true, false, false, true}, true, true},
    {{{1401, 1402}}, PLAIN, {START, true, true, false, false, true}, false, true},
    {{{1491, 1491}}, Maker::of<MipoGimmickWaffleMaker>("MipoGimmickWaffleMaker"),
     {INIT, true, true, false, false, false}, false, false},
    {{{1492, 1492}}, Maker::of<MipoGimmickWaffleMakerPortrait>("MipoGimmickWaffleMakerPortrait"),
     {INIT, true, true, false, false, false}, false, false},
    {{{1511, 1511}}, Maker::of<MipoGimmickJuicer>("MipoGimmickJuicer"),
     {INIT, true, false, true, true, false}, false, false},
    {{{1512, 1512}}, PLAIN, {START, true, false, true, false, true}, false, false},
    {{{1513, 1513}}, PLAIN, {START, true, true, false, false, true}, false, false},
    {{{1611, 1661, 10}, {1691, 1691}}, Maker::of<MipoGimmickArrowChocolate>("MipoGimmickArrowChocolate"),
     {START, true, true, false, false, false}, false, false},
    {{{1711, 1761, 10}, {1791, 1791}}, Maker::of<MipoGimmickArrowChocolateSpin>("MipoGimmickArrowChocolateSpin"),
     {START, true, true, false, false, false}, false, false},
    {{{1801, 1801}}, Maker::of<MipoGimmickFortuneCookie>("MipoGimmickFortuneCookie"),
     {START, true, true, false, false, true}, false, false},
    {{{1901, 1901}}, PLAIN, {START, true, true, false, false, true}, false, false},
    {{{1991, 1991}}, Maker::of<MipoGimmickMarshmallowBox>("MipoGimmickMarshmallowBox"),
     {INIT, true, true, false, false, false}, false, false},
    {{{2001, 2001}}, Maker::of<MipoGimmickMacaronPortrait>("MipoGimmickMacaronPortrait"),
     {START, true, true, false, false, true}, false, false},
    {{{2100, 2101}}, PLAIN, {START, true, true, false, false, false}, false, false},
    {{{2102, 2109}}, Maker::of<MipoGimmickCreamEclair>("MipoGimmickCreamEclair"),
     {START, true, true, false, false, false}, false, false},
    {{{2111, 2111}}, PLAIN, {START, true, true, false, false, false}, false, false},
    {{{2112, 2119}}, Maker::of<MipoGimmickCreamEclair>("MipoGimmickCreamEclair"),
     {START, true, true, false, false, false}, false, false},
    {{{2201, 2204}}, Maker::of<MipoGimmickMacaronMaker>("MipoGimmickMacaronMaker"),
     {INIT, true, true, false, false, false}, false, false},
    {{{10001, 10003}}, PLAIN, {MIPO, true, false, false, false, true}, false, false},
    {{{10004, 10004}}, PLAIN, {START, true, true, false, false, true}, false, false},
    {{{20000, 20000}}, PLAIN, {MIPO, true, false, false, false, true}, false, false},
    {{{30001, 30003}, {30005, 30008}, {40001, 40003}}, PLAIN, {START, true, true, false, false, true}, false, false},
    {{{99999, 99999}}, PLAIN, {INIT, true, false, true, false, false}, false, false},
};
// clang-format on

}  // namespace

const std::vector<Row>& rows() {
    return ROWS;
}

const Row* find(GimmickId id) {
    static const std::map<GimmickId, const Row*> byId = [] {
        std::map<GimmickId, const Row*> built;
        for (const Row& row : ROWS) forEachId(row.ids, [&](GimmickId g) { built.try_emplace(g, &row); });
        return built;
    }();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

}  // namespace gimmick_table
