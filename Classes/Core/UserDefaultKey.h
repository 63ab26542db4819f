// The names of the keys the game keeps in the engine's key-value store, the flags that record what was
// already shown as new, and the UTC+9 day boundaries that dialogs store to hide themselves until later.
#pragma once

#include <cstdint>
#include <string>

class UserDefaultKey {
public:
    static inline const std::string UPDATE_ASK_KEY = "UpdateAskDialog";
    static inline const std::string FIRST_TIME_KEY = "DailyMissionDialog";
    static inline const std::string TITLE_MOVIE_ENABLE_SKIP = "TitleMovieEnableSkip";
    static inline const std::string REVIEW_GUIDE_DISPLAY = "ReviewGuideDisplay";
    static inline const std::string KOTOBUKI_EVENT_DISPLAY = "KotobukiEventDisplay";
    static inline const std::string NEWLY_MIPO_DISPLAY_FMT = "NewlyMipoDisplay_%d";
    static inline const std::string NEWLY_BG_DISPLAY_FMT = "NewBg_%d";
    static inline const std::string NEWLY_GACHA_MIPO_DISPLAY_FMT = "NewlyGachaMipoDisplay_%d";
    static inline const std::string NEWLY_BOX_GACHA_DISPLAY_FMT = "NewlyBoxGachaDisplay_%d";
    static inline const std::string TUTORIAL_SKIP_ALL = "TutorialSkipAll";
    static inline const std::string UNLOCK_MAP_VIDEO = "UnlockMapVideo";

    UserDefaultKey() = delete;

    // Epoch seconds as decimal text: the next UTC+9 midnight; the midnight three days after today's start.
    static std::string getTomorrowStringInSec();
    static std::string get3DaysLeftStringInSec();

    static void displayNewlyMipo(int mipoId);
    static bool isAlreadyDisplayedMipo(int mipoId);
    static void displayNewlyBg(int bgId);
    static bool isAlreadyDisplayedBg(int bgId);
    static void displayNewlyGachaMipo(int mipoId);
    static bool isAlreadyDisplayedGachaMipo(int mipoId);
    // Stores the box gacha's end date, in milliseconds as the master gives it.
    static void displayNewlyDisplayBoxGacha(const int& gachaId);
    // True while a box gacha whose news was shown has not ended.
    static bool isNewlyDisplayBoxGacha(const int& gachaId);

    static void setTutorialSkipAll();
    static bool isTutorialSkipAll();

    // Removes the plain keys; the per-id and three-day keys stay.
    static void deleteSmartValue();

    static std::string getShopPackNotRedisplayKey(int64_t id);
    static std::string idKey(const std::string& format, int id);
};
