// The helpers every screen calls: UTF-8 counting and cutting, display texts for times and numbers, wrapping
// to a width, URL encoding, the UTC+9 calendar and the verified save files. Each group is defined in the layer
// whose things it touches, in the file its heading names; a group that names none lives beside this header.
#pragma once

#include <cstdint>
#include <ctime>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <map>
#include <unordered_map>

#include "Core/FestTerm.h"
#include "Core/ResultCode.h"
#include "Engine/Base/Types.h"
#include "Util/NumberDigits.h"

enum ECommodityId : int;

class BaseWnd;
class MipoBase;
class MipoMast;
class SimplePlayerData;
class NumberSpriteCell;
class UiAnime;

namespace engine {
class AnimePlayer;
class EditBox;
class Label;
class Node;
class Sprite;
}  // namespace engine

// Thrown by the save of a verified pair when no digest could be made.
class SaveXorStringError : public std::exception {
public:
    explicit SaveXorStringError(std::string message) : message(std::move(message)) {}
    ~SaveXorStringError() override = default;
    std::string message;
};

// Thrown when a scrambled file is missing or fails its check.
class LoadUserKeyError : public std::exception {
public:
    explicit LoadUserKeyError(std::string message) : message(std::move(message)) {}
    ~LoadUserKeyError() override = default;
    std::string message;
};

class CommonUtil {
public:
    // --- Text
    static std::string createUTF8SubString(const std::string& text, int count);
    static int getCountUTF8String(const std::string& text);
    static void getCountUTF8String(const std::string& text, int& singleCount, int& multiCount);
    // Removes the byte everywhere in the text.
    static std::string trim(const std::string& text, char ch);
    // Full-width spaces become blanks, then the bytes of `chars` go from both ends.
    static std::string trimlr(const std::string& text, const char* chars);
    static std::string timeToSmartString(int64_t ms);
    static std::string timeToSmartStringFull(int64_t ms);
    static std::string separate(int64_t value);

    static std::vector<std::string> SplitText(const std::string& text, bool keepEmpty);
    static std::string AddLineFeedCode(const std::string& text, int fontSize, int width);
    static std::vector<std::string> SplitText(const std::string& text, int fontSize, int width);
    static std::vector<std::string> SplitText(const std::string& text, int fontSize, engine::AnimePlayer* player,
                                              const std::string& partName);
    static int checkFontSize(const std::string& text, int fontSize, int width);
    static int checkFontSize(engine::AnimePlayer* player, const std::string& text, int fontSize,
                             const std::string& partName);
    // The part's width at the current frame (size times scale), cut toward zero; 0 without the part.
    static int getPartWidth(engine::AnimePlayer* player, const std::string& partName);

    // Measures a text in the game font; replaceable so that rules can be checked without a font.
    using TextMeasure = std::function<float(const std::string& text, int fontSize)>;
    static TextMeasure setTextMeasure(TextMeasure measure);
    static float measureText(const std::string& text, int fontSize);

    // A texture-cache key for a text: the decimal digits of its 64-bit hash.
    static std::string createKey(const std::string& text);
    static uint64_t murmurHash64A(const void* data, size_t length, uint64_t seed);

    static std::string url_encode(const std::string& text);
    static int hex2dec(char ch);
    static std::string percent2str(const std::string& text);
    static std::string extractString(const std::string& text, const std::string& start, const std::string& stops);
    static std::vector<std::string> splitString(const std::string& text, const std::string& separators);

    // --- Timing, layout and widgets
    // Calls back after the delay on the node's actions; a delay that is not positive calls at once.
    static void Delay(engine::Node* node, std::function<void()> callback, float seconds);
    static void DelayFrame(engine::Node* node, std::function<void()> callback, int frames);
    static float FrameToSec(int frames);
    static float SecToFrame(float seconds);
    static bool RandomBool();
    static bool RandomBool(int n);
    static float getCenterY();
    static bool DeepCheckCenterY(const engine::Node* node);
    static void AdjustDialogYforIPhoneX(engine::Node* parent, engine::Node* dialog);
    static void AdjustDialogYforIPhoneX(engine::Node* parent, engine::Node* node, const std::string& unused);
    static engine::Label* MakeLabel(const std::string& text, const engine::Vec2& anchor, float fontSize,
                                    const engine::Color3B& color);
    static engine::EditBox* MakeEditBox(const std::string& text, const engine::Vec2& anchor, float fontSize,
                                        const engine::Color3B& color);
    // Shows the lettered ribbon and text of the fest term and hides those of the other terms; NONE shows none.
    static void setFestTerm(engine::AnimePlayer* player, FestTerm::EFestTerm term);
    // Empties the part (its cell and its child nodes) and puts the node in its place.
    static void ReplaceRef(engine::AnimePlayer* player, const std::string& part, engine::Node* node);
    // Shows the cell "ui_dummy_common" of the cell map on the part, or on each part of a "%d" pattern's range.
    static void ChangeRefEmpty(engine::AnimePlayer* player, const std::string& part, const std::string& cellMap);
    static void ChangeRefEmpty(engine::AnimePlayer* player, const std::string& format, int first, int last,
                               const std::string& cellMap);
    static void CountUpMap(std::map<int, int>& counts, int key);
    static void TimeDecode(int64_t ms, const std::function<void(int, int, int)>& callback);
    static void TimeDecode(int64_t ms, const std::function<void(int, int, int, int)>& callback);
    // The fixed 750 x 1334 layout, and half of what the design resolution in force exceeds it by.
    static engine::Size getGameLayoutSize() { return {750, 1334}; }
    static engine::Vec2 getLayoutGap();
    static void drawOutOfScreen(engine::Node* root);
    static void drawOutOfScreenMovie(engine::Node* root);

    // --- Numbers and prices on digit parts (UI/CommonUtilNumber.cpp)
    // The number styles: which pack of "ui_num_all" a display plays and how its digit parts are named.
    enum ENscType : int {
        NSC_RIGHT_2DIGIT = 0,
        NSC_RIGHT_3DIGIT = 1,
        NSC_RIGHT_9DIGIT = 2,
        NSC_HEADER = 3,
        NSC_TIME_CLOVER = 4,
        NSC_TIME_MISSION = 5,
        NSC_TIME_DAILY = 6,
        NSC_TIME_FLAG = 7,
        NSC_LOGIN = 8,
        NSC_LOGIN_TOTAL = 9,
        NSC_LOGIN_GIFT = 10,
        NSC_GIFT = 11,
        NSC_AREA = 12,
        NSC_PREPARE_STAGE = 13,
        NSC_COIN = 14,
        NSC_MISSION = 15,
        NSC_MISSION_HEADER = 16,
        NSC_SCORE_HEADER = 17,
        NSC_MOVE = 18,
        NSC_MOVE_2 = 19,
        NSC_PAGE = 20,
        NSC_MIPO_LEVEL = 21,
        NSC_MIPO_LEVEL_MINI = 22,
        NSC_MIPO_LEVEL_AFTER = 23,
        NSC_MIPO_SCORE = 24,
        NSC_MIPO_SCORE_MINI = 25,
        NSC_MIPO_SCORE_AFTER = 26,
        NSC_MIPO_SCORE_DOUBLE = 27,
        NSC_BOX_LEFT = 28,
        NSC_BOX_MAX = 29,
        NSC_BOX_KUJI = 30,
        NSC_TIME_FEST = 31,
        NSC_COUNT = 32,
    };
    struct NumberStyle {
        const char* pack;
        const char* motion;
        const char* frontFormat;
        const char* backFormat;  // empty: one layer of digits
        NumberDigits::TYPE type;
        int nameMode;  // NumberSpriteCell::NameMode
    };
    static const NumberStyle& getNumberStyle(ENscType style);

    static NumberSpriteCell* SetNumberSpriteCell(engine::AnimePlayer* player, ENscType style, int value);
    // The value is the commodity's price; throws std::out_of_range ("map::at") for an id without a master.
    static NumberSpriteCell* SetNumberSpriteCell(engine::AnimePlayer* player, ENscType style, ECommodityId commodity);
    static NumberSpriteCell* MakeNumberSpriteCell(engine::AnimePlayer* player, ENscType style, int value,
                                                  int minDigits);
    // A display with its own player on "ui_num_all"; the caller adds it where it belongs.
    static NumberSpriteCell* MakeNumberSpriteCell(ENscType style, int value);
    static NumberSpriteCell* ReplacePlayerToNumberSpriteCell(engine::AnimePlayer* player, const std::string& part,
                                                             ENscType style, int value);
    static NumberSpriteCell* SetNumberCellRight(engine::AnimePlayer* player, int value, NumberDigits::TYPE type);
    static NumberSpriteCell* SetNumberCellLeft(engine::AnimePlayer* player, int value, NumberDigits::TYPE type);
    static NumberSpriteCell* SetNumberCellCenter(engine::AnimePlayer* player, int value, NumberDigits::TYPE type);
    static void SetNumberCellPriceButton(engine::AnimePlayer* player, int digits, int price);
    static void SetPriceCell(engine::AnimePlayer* player, int price);
    static void SetSalePriceCell(engine::AnimePlayer* player, int price);
    static void SetNumberCellSalePriceButton(engine::AnimePlayer* player, int price, int salePrice);
    // Hides format(first) to format(last); nothing when first > last.
    static void HideParts(engine::AnimePlayer* player, const std::string& format, int first, int last);
    // Hides those of the parts that the player has; nothing without a player.
    static void HideParts(engine::AnimePlayer* player, std::initializer_list<const char*> parts);
    // The digits of a price: 1 below 1, else floor(log10) + 1.
    static int priceDigits(int price);

    // Takes the number widgets off a player before a new number goes on it (its part sprites stay).
    static void RemoveNumberSpriteCells(engine::AnimePlayer* player);

    // --- Mission targets on mission slots (Game/Mipo/Piece/CommonUtilMission.cpp)
    // The target of slot `index` (from 0) among `count` missions: the slot plays the motion and carries the
    // piece and, for counted missions, the number.
    static void changeMissionMipo(engine::AnimePlayer* panel, const std::string& motion, int count, int index,
                                  MipoBase* piece, int number);
    static void changeMissionMipottoMipo(engine::AnimePlayer* panel, const std::string& motion, int count, int index,
                                         MipoBase* piece);
    // The slot's placeholder turns into the piece lotted for the play.
    static void playChangeMissionMipo(engine::AnimePlayer* panel, int count, int index, MipoBase* piece, int number);
    static void playChangeMissionMipottoMipo(engine::AnimePlayer* panel, int count, int index, MipoBase* piece);
    // The boss on "ui_dummy_boss" (which 1) or "ui_dummy_boss_2".
    static void changeMissionBoss(engine::AnimePlayer* panel, MipoBase* boss, int which);

    // --- Icons on parts (UI/CommonUtilIcon.cpp; the reward row in Game/Mipo/Piece/CommonUtilPieces.cpp)
    // The commodity's cell of "ui_gifticon" on the part, shown when there is one and hidden otherwise.
    static bool changeItemIcon(UiAnime* player, const std::string& part, int commodityId, int paramId, bool endless);
    // The cell name of a commodity's icon, or "" when it has none in the table.
    static std::string itemIconCell(int commodityId, bool endless);
    // The player's placeholder cell map "ch_dummy" takes the picture of the piece.
    static void changeMipoCell(UiAnime* player, const int& mipoId);
    // A reward row: the amount on "num_gift_1" and the reward's picture on "ui_gifticon_dummy" (a title's medal,
    // a piece, a garden material, the event's points or the commodity's icon).
    static void changeGiftIcon(UiAnime* player, int commodityId, int amount, int paramId);

    // --- Players, titles and pieces on parts (UI/CommonUtilPicture.cpp; companions in CommonUtilPieces.cpp)
    // Called with whether a friend's own picture could be shown; only the friend-picture path calls it.
    using PictureCallback = std::function<void(bool)>;
    // The flag that says to take the friend's own setting.
    static constexpr int FACEBOOK_FLG_OF_FRIEND = -1;
    static void changeUserIconCell(UiAnime* player, const std::string& cell);
    // A picture id of 0 leaves the icon as it is.
    static void setPicture(UiAnime* player, int pictureId);
    // On "set_usericon:usericon_1" for the local player and "set_usericon:usericon_2" for anyone else.
    static void setPicture(UiAnime* player, const SimplePlayerData* data, const PictureCallback& callback);
    static void setPicture(UiAnime* player, const SimplePlayerData* data, const std::string& part,
                           const PictureCallback& callback, int facebookFlg, bool unused);
    // A friend whose flag (or own setting, for -1) is 1 shows the own picture; anyone else the built-in one.
    static void setPicture(UiAnime* player, const std::string& playerId, int pictureId, int titleId,
                           const std::string& part, const PictureCallback& callback, int facebookFlg, bool medal);
    static void setTitleMedal(UiAnime* player, int titleId);
    // A sprite of the title's medal frame "ui_medal_%04d.png", or null when the frame is not loaded.
    static engine::Sprite* makeMedalSprite(int titleId);
    static void setUserName(UiAnime* player, const std::string& name, const engine::Vec2& anchor, int fontSize);
    static void setUserName(UiAnime* player, const std::string& part, const std::string& name,
                            const engine::Vec2& anchor, int fontSize);
    // Title id 0 only takes an earlier title away; an id without a master shows "-".
    static void setTitleName(UiAnime* player, int titleId);
    static void setTitleNameLarge(UiAnime* player, int titleId, const std::string& defaultText);
    // Left-facing companions in slots 1 to 3 of the pattern; an empty slot hides its part and its shadow.
    static void setOtomoMipo(UiAnime* player, const std::vector<int>& mipoIds);
    static void setOtomoMipo(UiAnime* player, const std::vector<int>& mipoIds, const std::string& format);
    static void setMipoName(UiAnime* player, int mipoId);
    // The piece's name, fitted to the measure part, over the name of the work it comes from.
    static void setMipoName(UiAnime* player, const MipoMast* mast, const std::string& measurePart);

    // --- Pictures fetched by URL into the temporary download folder, one set at a time
    // The local file of a URL: the folder and the URL's last path component; "" when it holds no ".png".
    static std::string urlToPath(const std::string& url);
    static void downloadFile(std::string url, const std::function<void(bool)>& completion);
    // Fetches every listed URL not on disk yet. The completion is called exactly once; false when a set is
    // already running, or at the first failure unless failures are skipped.
    static void downloadFile(std::unordered_map<std::string, std::string>& urlToPaths,
                             const std::function<void(bool)>& completion, bool errorSkip);
    static bool isDownloading();

    // --- Shop banners and end dates on a layout (UI/CommonUtilBanner.cpp; the date texts beside this header)
    // False only when the picture could not be made from the file.
    static bool setShopBanner(UiAnime* player, const std::string& url, const std::string& path,
                              const char* alignPart = nullptr);
    // Fades the picture in, shows it for 5.5 s, then removes it with its date text and calls back.
    static void setShopBannerWithFade(UiAnime* player, const std::string& url, const std::string& path,
                                      std::function<void()> end, const char* alignPart = nullptr);
    // The banner of the sale open now for the target kind (a SaleEventData::TargetType), fetched and shown on
    // "ui_banner_shop_dummy"; without a sale, or with the hide flag, the holder is hidden.
    static void setSaleShopBanner(UiAnime* player, const int& saleTarget, bool hide, const char* alignPart = nullptr);
    static void setEndDateToDialog(UiAnime* player, const int64_t& endMs);
    static std::string getEndDateText(const int64_t& endMs);
    // The dojo season's end on the UTC+9 calendar: the month's abbreviation in English, its number otherwise.
    static std::string getDojoEndDateText(const int64_t& endMs);
    // The UTC+9 calendar view, month 1 to 12 and the full year.
    static struct tm getTime(const int64_t& ms);

    // --- A piece received or powered up (Feature/Gacha/CommonUtilGetMipo.cpp)
    using ResultCallback = std::function<void(EResultCode)>;
    // The result dialogs and animations that these flows show, each for a piece id: the gacha screens' own.
    // A missing one is passed over as if it had been shown and closed.
    struct GetMipoDialogs {
        std::function<BaseWnd*(int mipoId)> newPiece;
        std::function<BaseWnd*(int mipoId)> activeSkill;
        std::function<BaseWnd*(int mipoId)> rollingSkill;
        std::function<void(BaseWnd* window, int mipoId, int skillLevel, bool skipAll, std::function<void()> next)>
            playSkillLevelUp;
        std::function<void(int mipoId, int skillLevel, std::function<void()> next)> playPowerUp;
        // The gacha screens' result dialogs and animations, which the game shows unless a test puts others in.
        static GetMipoDialogs gachaResults();
    };
    static GetMipoDialogs& getMipoDialogs();
    // The active skill of the piece grew on reaching this skill level from the one below.
    static bool isActiveSkillGrown(int mipoId, int skillLevel);
    // A piece at its highest skill level turns into currency; any other is added or gains a skill level.
    static void onGetMipoCommon(BaseWnd* window, int mipoId, ResultCallback callback);
    static void onGetMipoFail(BaseWnd* window, int mipoId, ResultCallback callback);
    static void onGetMipoSucceed(BaseWnd* window, int mipoId, ResultCallback callback);
    static void onPowerupMipoSucceed(BaseWnd* window, int mipoId, ResultCallback callback);

    // --- Fest and dojo displays (UI/CommonUtilFest.cpp)
    // The rank's badge (1, 2, 3, up to 10, 25, 50, 99; 0 shows the last) and, below the top three, its number;
    // rank 0 shows the layout's dash.
    static void setFestRank(UiAnime* player, int rank);
    // A reward row of the term's rank set: its rewards and the range of ranks as text.
    static void setFestRankReward(UiAnime* player, const std::string& eventId, int fesTermId, int set);
    // The same for a point-ranking set; false when nothing was filled.
    static bool setFestPointRankingReward(UiAnime* player, const std::string& eventId, int set);
    // The set's rewards under "layout_set_gift_fes" and the rank badges of the range's two ends.
    static void setFestRankRewardNormal(UiAnime* player, const std::string& eventId, int fesTermId, int set);
    static void setFestPointRankingRewardNormal(UiAnime* player, const std::string& eventId, int set);
    // The lucky ranks of a term: hidden behind badges while the term runs, shown once it is over.
    static void setFestRankRewardLucky(UiAnime* player, const std::string& eventId, int fesTermId);
    static void setFestRankLucky(UiAnime* player, const std::string& eventId, int fesTermId);
    // The first title to win whose medal is loaded, marked as won when it is among the player's titles.
    static void setFestHighRankRewardTitle(UiAnime* player, const std::string& eventId,
                                           const std::vector<int>& titleIds);
    static void setFestMissionRewardTitle(UiAnime* player, const std::string& eventId,
                                          const std::vector<int>& titleIds);
    static void setDojoBelt(UiAnime* player, int level);
    static void setCertificate(UiAnime* player, int level);
    static void setCertificateStamp(UiAnime* player, int level);
    // The event's round, "1" for an event without a master.
    static std::string getDojoRoundStr(const std::string& eventId);

    // --- Help centre, links and dumps
    // The web page or the device's help desk, as the server's switch says (Data/Info/CommonUtilHelp.cpp).
    static void openZendeskHelpCenter();
    // Posts the text to the URL on a worker; a redirect answer's target opens in the in-app web view.
    static void openUrlWithParam(const std::string& url, const std::string& param);
    // The target of a 3xx answer's "Location:" header, or "" for any other answer.
    static std::string redirectTarget(const std::string& headers);
    static void dump(const void* start, uint64_t length, int perLine);
    // What the device offers these helpers; the platform layer installs them.
    struct Outside {
        std::function<void(const std::string& url)> openUrl;
        std::function<void()> openHelpDesk;
        std::function<void(const std::string& line)> deviceLog;
        std::string helpWebPage;
    };
    // CommonPlatform::installServices puts the device's link opener, help centre and log here.
    static Outside& outside();

    // --- Calendar on the UTC+9 day; "now" is the server-corrected clock.
    static int64_t my_timegm(struct tm* fields);
    static bool isDateChanged(const int64_t& ms);
    // Whole 24-hour periods from the start to now, truncated toward zero; the end of the period does not count.
    static int getDaysElapsed(const int64_t& startMs, const int64_t& endMs);
    static bool isOpenDelay(const int64_t& startMs, int days, int hours);
    static int64_t getLastTimes();
    static void updateLastTimes();
    static int64_t getTimeFormat(int64_t seconds);
    static int64_t getTimeLeft(int64_t ms);
    static int64_t getTimeLeft();
    static bool isOverTheDay();
    static bool isValidPeriod(const int64_t& startMs, const int64_t& endMs);

    // --- Digests and the verified save files (names are relative to the writable folder).
    static std::string getMD5(const std::string& text);
    static std::string getMd5XorStr(const std::string& text);
    static bool challengeMd5XorStr(const std::string& text, const std::string& candidate);
    // Both files are written beside their targets and renamed into place only when both writes succeeded.
    static void saveXorString(const std::string& dataName, const std::string& verifyName, const std::string& text);
    static std::string loadXorFile(const std::string& fullPath);
    static std::string loadXorString(const std::string& dataName, const std::string& verifyName);
    static void removeXorStringFile(const std::string& dataName, const std::string& verifyName);
    static std::string xorScramble(const std::string& bytes);
    // Where the reports of a failed check go; the server client installs its error-report request here.
    using ErrorReporter = std::function<void(const std::string& report)>;
    static ErrorReporter setErrorReporter(ErrorReporter reporter);
};
