// The rows of the gimmick table, one for each run of kinds that share a class and attributes.
#include "Game/Mipo/Gimmick/GimmickTable.h"

#include <map>

#include "Game/Mipo/Gimmick/MipoGimmickFamilies.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"

namespace gimmick_table {

namespace {

// The null make function is a signal to the factory's allocateFor, which then creates a
// MipoGimmick itself. The class name is still filled in, because factoryClassName returns it
// without testing it.
constexpr Maker PLAIN = {nullptr, "MipoGimmick"};

// These short names keep a row of the table on one line. INIT says nothing about deletion: 891 and
// 1511 are never deletable, while 1491, 1991 and 2201 to 2204 carry the same stage kind and can be
// deleted.
constexpr GimmickInfo::EStageKind INIT = GimmickInfo::STAGE_INIT_GIMMICK;
// Held by 1, 10001 to 10003 and 20000. The neighbouring 10004 is a START kind and deletable, so it
// has a row of its own and the range 10001 to 10004 must not be treated as one stage kind.
constexpr GimmickInfo::EStageKind MIPO = GimmickInfo::STAGE_MIPO;
// Also the stage kind that isStageStartGimmick assumes for an id without a row, so leaving a START
// kind out of the table does not show in that question, though it does lose its class and its
// other flags.
constexpr GimmickInfo::EStageKind START = GimmickInfo::STAGE_START_GIMMICK;

// The same value getMoveEnd gives for an id without a row, so a missing row and a row with NONE
// behave alike at the end of a move.
constexpr GimmickInfo::EMoveEnd NONE = GimmickInfo::MOVE_END_NONE;
// Held by 221 alone. Attributes belong to a whole row, so this one difference is why 221 is cut
// out of the run 220 to 229, whose other kinds share its class and its other flags.
constexpr GimmickInfo::EMoveEnd COUNT_DOWN = GimmickInfo::MOVE_END_COUNT_DOWN;
// Held by 1301, and the one value that MipoGimmick::reactToMoveEnd acts on: it turns the gimmick
// into the next id, 1302. That kind has NONE, so the growth stops there.
constexpr GimmickInfo::EMoveEnd GROW_BACK = GimmickInfo::MOVE_END_GROW_BACK;
// Held by 611, whose flags otherwise equal those of 601. The plain reactToMoveEnd answers false
// for it.
constexpr GimmickInfo::EMoveEnd CHANGE_PIECE = GimmickInfo::MOVE_END_CHANGE_PIECE;
// Held by 1711 to 1761 in steps of ten and by 1791. The matching kinds 1611 to 1661 and 1691 have
// the same flags with NONE.
constexpr GimmickInfo::EMoveEnd SPIN = GimmickInfo::MOVE_END_SPIN;
// Held by 152. The fixed wall 151 has the same flags with NONE, and its own class.
constexpr GimmickInfo::EMoveEnd WALL_SWITCH = GimmickInfo::MOVE_END_WALL_SWITCH;

// clang-format off
// kinds | class | stage kind, blocking, deletable, never deletable, outer, moves with the refill, levelled,
// deleted by a neighbour, what it does at the end of a move
const std::vector<Row> ROWS = {
    {{{0, 0}}, PLAIN, {INIT, true, true, true, false, false, false, false, NONE}},
    {{{1, 1}}, PLAIN, {MIPO, true, false, false, true, true, false, false, NONE}},
    {{{11, 11}, {21, 21}}, PLAIN, {START, true, false, true, false, true, false, false, NONE}},
    {{{101, 101}}, PLAIN, {INIT, false, false, true, false, false, false, false, NONE}},
    {{{111, 112}, {121, 122}, {131, 132}, {141, 142}}, Maker::of<MipoGimmickSoda>("MipoGimmickSoda"),
     {INIT, false, false, true, true, false, false, false, NONE}},
    {{{151, 151}}, Maker::of<MipoGimmickWall>("MipoGimmickWall"),
     {INIT, true, false, true, false, false, false, false, NONE}},
    {{{152, 152}}, Maker::of<MipoGimmickWallProtrude>("MipoGimmickWallProtrude"),
     {INIT, true, false, true, false, false, false, false, WALL_SWITCH}},
    {{{161, 161}}, Maker::of<MipoGimmickSpringOutSoda>("MipoGimmickSpringOutSoda"),
     {INIT, false, false, true, true, false, false, false, NONE}},
    {{{201, 201}}, PLAIN, {START, true, true, false, false, true, false, true, NONE}},
    {{{202, 203}}, PLAIN, {START, true, true, false, false, true, true, true, NONE}},
    {{{220, 220}, {222, 229}}, Maker::of<MipoGimmickBox>("MipoGimmickBox"),
     {START, true, true, false, false, true, false, false, NONE}},
    {{{221, 221}}, Maker::of<MipoGimmickBox>("MipoGimmickBox"),
     {START, true, true, false, false, true, false, false, COUNT_DOWN}},
    {{{231, 231}}, PLAIN, {START, true, true, false, false, true, false, true, NONE}},
    {{{301, 305}}, Maker::of<MipoGimmickJelly>("MipoGimmickJelly"),
     {START, false, true, false, true, false, false, false, NONE}},
    {{{311, 311}}, Maker::of<MipoGimmickJellyMaterial>("MipoGimmickJellyMaterial"),
     {START, true, true, false, false, true, false, false, NONE}},
    {{{361, 365}, {371, 375}}, Maker::of<MipoGimmickJelly>("MipoGimmickJelly"),
     {START, false, true, false, true, false, false, false, NONE}},
    {{{401, 401}}, PLAIN, {START, true, true, false, false, false, false, true, NONE}},
    {{{402, 407}}, PLAIN, {START, true, true, false, false, false, true, true, NONE}},
    {{{501, 501}}, Maker::of<MipoGimmickDount>("MipoGimmickDount"),
     {START, true, true, false, true, false, false, false, NONE}},
    {{{601, 601}}, Maker::of<MipoGimmickChocolatePortrait>("MipoGimmickChocolatePortrait"),
     {START, true, true, false, false, false, false, false, NONE}},
    {{{611, 611}}, Maker::of<MipoGimmickChocolatePortraitChange>("MipoGimmickChocolatePortraitChange"),
     {START, true, true, false, false, false, false, false, CHANGE_PIECE}},
    {{{701, 701}}, PLAIN, {START, true, true, false, false, false, false, false, NONE}},
    {{{702, 703}}, PLAIN, {START, true, true, false, false, false, true, false, NONE}},
    {{{801, 801}}, Maker::of<MipoGimmickCottonCandy>("MipoGimmickCottonCandy"),
     {START, true, true, false, false, false, false, false, NONE}},
    {{{891, 891}}, Maker::of<MipoGimmickCottonCandyMaker>("MipoGimmickCottonCandyMaker"),
     {INIT, true, false, true, false, false, false, false, NONE}},
    {{{900, 909}}, Maker::of<MipoGimmickBalloonMoveUp>("MipoGimmickBalloonMoveUp"),
     {START, true, true, false, false, true, false, false, NONE}},
    {{{910, 915}}, Maker::of<MipoGimmickBalloonKey>("MipoGimmickBalloonKey"),
     {START, true, true, false, false, true, false, false, NONE}},
    {{{1001, 1001}}, Maker::of<MipoGimmickPopcorn>("MipoGimmickPopcorn"),
     {START, true, true, false, false, true, false, false, NONE}},
    {{{1101, 1101}}, Maker::of<MipoGimmickCookie>("MipoGimmickCookie"),
     {START, true, true, false, false, false, false, false, NONE}},
    {{{1201, 1201}}, Maker::of<MipoGimmickJellyPortrait>("MipoGimmickJellyPortrait"),
     {START, false, true, false, true, false, false, false, NONE}},
    {{{1301, 1301}}, PLAIN, {START, true, true, false, false, true, false, true, GROW_BACK}},
    {{{1302, 1302}}, PLAIN, {START, true, true, false, false, true, true, true, NONE}},
    {{{1321, 1321}}, PLAIN, {START, true, true, false, false, false, false, true, NONE}},
    {{{1322, 1322}}, PLAIN, {START, true, true, false, false, true, true, true, NONE}},
    {{{1401, 1402}}, PLAIN, {START, true, true, false, false, true, false, true, NONE}},
    {{{1491, 1491}}, Maker::of<MipoGimmickWaffleMaker>("MipoGimmickWaffleMaker"),
     {INIT, true, true, false, false, false, false, false, NONE}},
    {{{1492, 1492}}, Maker::of<MipoGimmickWaffleMakerPortrait>("MipoGimmickWaffleMakerPortrait"),
     {INIT, true, true, false, false, false, false, false, NONE}},
    {{{1511, 1511}}, Maker::of<MipoGimmickJuicer>("MipoGimmickJuicer"),
     {INIT, true, false, true, true, false, false, false, NONE}},
    {{{1512, 1512}}, PLAIN, {START, true, false, true, false, true, false, false, NONE}},
    {{{1513, 1513}}, PLAIN, {START, true, true, false, false, true, false, false, NONE}},
    {{{1611, 1661, 10}, {1691, 1691}}, Maker::of<MipoGimmickArrowChocolate>("MipoGimmickArrowChocolate"),
     {START, true, true, false, false, false, false, false, NONE}},
    {{{1711, 1761, 10}, {1791, 1791}}, Maker::of<MipoGimmickArrowChocolateSpin>("MipoGimmickArrowChocolateSpin"),
     {START, true, true, false, false, false, false, false, SPIN}},
    {{{1801, 1801}}, Maker::of<MipoGimmickFortuneCookie>("MipoGimmickFortuneCookie"),
     {START, true, true, false, false, true, false, false, NONE}},
    {{{1901, 1901}}, PLAIN, {START, true, true, false, false, true, false, false, NONE}},
    {{{1991, 1991}}, Maker::of<MipoGimmickMarshmallowBox>("MipoGimmickMarshmallowBox"),
     {INIT, true, true, false, false, false, false, false, NONE}},
    {{{2001, 2001}}, Maker::of<MipoGimmickMacaronPortrait>("MipoGimmickMacaronPortrait"),
     {START, true, true, false, false, true, false, false, NONE}},
    {{{2100, 2101}}, PLAIN, {START, true, true, false, false, false, false, false, NONE}},
    {{{2102, 2109}}, Maker::of<MipoGimmickCreamEclair>("MipoGimmickCreamEclair"),
     {START, true, true, false, false, false, false, false, NONE}},
    {{{2111, 2111}}, PLAIN, {START, true, true, false, false, false, false, false, NONE}},
    {{{2112, 2119}}, Maker::of<MipoGimmickCreamEclair>("MipoGimmickCreamEclair"),
     {START, true, true, false, false, false, false, false, NONE}},
    {{{2201, 2204}}, Maker::of<MipoGimmickMacaronMaker>("MipoGimmickMacaronMaker"),
     {INIT, true, true, false, false, false, false, false, NONE}},
    {{{10001, 10003}}, PLAIN, {MIPO, true, false, false, false, true, false, false, NONE}},
    {{{10004, 10004}}, PLAIN, {START, true, true, false, false, true, false, false, NONE}},
    {{{20000, 20000}}, PLAIN, {MIPO, true, false, false, false, true, false, false, NONE}},
    {{{30001, 30003}, {30005, 30008}, {40001, 40003}}, PLAIN,
     {START, true, true, false, false, true, false, false, NONE}},
    {{{99999, 99999}}, PLAIN, {INIT, true, false, true, false, false, false, false, NONE}},
};
// clang-format on

}  // namespace

// Gives the rows in the order written, for callers that walk whole runs. An entry stands for
// several kinds, so its ids have to be expanded with forEachId. It is the same vector that find()
// points into, so addresses taken from either agree.
const std::vector<Row>& rows() {
    return ROWS;
}

// Looks up a single kind, whatever run it lies in: 1621 finds the row that starts at 1611, because
// that run steps by ten, while 1612 finds nothing. Callers must handle null; GimmickInfo answers
// with defaults and the factory falls back to the plain class.
const Row* find(GimmickId id) {
    // Built on the first call and not again, so that call must come after ROWS has been
    // constructed. A call from another file's static initialiser could come earlier and would fix
    // the map without its rows.
    static const std::map<GimmickId, const Row*> byId = [] {
        std::map<GimmickId, const Row*> built;
        // Each kind maps to the address of its row, which holds because ROWS is const and does not
        // reallocate. A kind written in two rows keeps the first, so a later duplicate has no
        // effect.
        for (const Row& row : ROWS) forEachId(row.ids, [&](GimmickId g) { built.try_emplace(g, &row); });
        return built;
    }();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

}  // namespace gimmick_table
