// Every sound of the game: background music with its fade on change, music effects that lower the music
// while they play, sound effects, skill and gimmick sounds, and voice clips. Each enum value names one file
// through a fixed table; running effects are tracked by audio id and by a tag of the caller's choosing.
#pragma once

#include <functional>
#include <map>
#include <string>

// Holds the sound state of the whole game in one object: the player's two volumes, the current
// music with its fade, and the ids of running effects. Callers reach it through getInstance, since
// the constructor is private. A sound is named by enum value, which a table turns into a file, and
// the short forms of playME and playSE forward to the four-argument ones. Running effects are kept
// in Tracked records, one per kind. The volume setters only store a number; updateBgmVolume and
// updateSeVolume are separate calls.
class AudioManager {
public:
    // The values are the keys of BGM_FILE_LIST, and getBgmFile looks them up with at(), which
    // throws std::out_of_range for a value with no entry. A new track therefore needs an enum
    // value and a table row together. BGM_NONE is also what currentBgm_ starts as.
    enum BGM {
        BGM_NONE = 0,
        BGM_TITLE = 1,
        BGM_MAP = 2,
        BGM_PUZZLE = 3,
        BGM_MIPOTTO = 4,
        BGM_BOSS = 5,
        BGM_DOJO = 6,
    };
    enum ME {
        ME_NOT_CLEAR = 1,
        ME_START = 2,
    };
    // Each number is a table key, so the gaps matter: SE_SHUFFLE is 24 and the next value,
    // SE_MACAROON, is 35. Code that steps through a run by adding one must stay inside it: the
    // SE_MIPOKESHI values go from 10 to 18, 19 is SE_MIPOIDO, and the run goes on at 79 to 82. A
    // number in a name need not be its value, as SE_FLAG_1 is 46.
    enum SE {
        SE_TAP = 1,
        SE_OPEN = 2,
        SE_CLOSE = 3,
        SE_STAGEUNLOCK = 4,
        SE_IDO_A = 5,
        SE_MAPUNLOCK = 6,
        SE_BONUS = 7,
        SE_STAGECLEAR = 8,
        SE_STAGENOTCLEAR = 9,
        SE_MIPOKESHI = 10,
        SE_MIPOKESHI_11 = 11,
        SE_MIPOKESHI_12 = 12,
        SE_MIPOKESHI_13 = 13,
        SE_MIPOKESHI_14 = 14,
        SE_MIPOKESHI_15 = 15,
        SE_MIPOKESHI_16 = 16,
        SE_MIPOKESHI_17 = 17,
        SE_MIPOKESHI_18 = 18,
        SE_MIPOIDO = 19,
        SE_MIPOANAJUMP = 20,
        SE_SPMIPOMAKE = 21,
        SE_MOVESALERT = 22,
        SE_MISSIONCOMPLETE = 23,
        SE_SHUFFLE = 24,
        SE_MACAROON = 35,
        SE_JELLY = 36,
        SE_CHOCO = 37,
        SE_DONUT = 38,
        SE_WATAAME = 39,
        SE_WATAAMEZOU = 40,
        SE_COIN = 41,
        SE_RUBY = 42,
        SE_CLOVER_GET = 43,
        SE_CLOVER_USE = 44,
        SE_GUIDE = 45,
        SE_FLAG_1 = 46,
        SE_FLAG_2 = 47,
        SE_FLAG_3 = 48,
        SE_FLAG_4 = 49,
        SE_FLAG = 50,
        SE_FLAG_SP = 51,
        SE_RECORD = 52,
        SE_LOGINBONUS = 53,
        SE_TREAD = 54,
        SE_HANABI = 55,
        SE_AREAOPEN = 56,
        SE_AREASCROLL = 57,
        SE_1_AWAY = 58,
        SE_2_RETURN = 59,
        SE_KOROGARU = 60,
        SE_GET_N = 61,
        SE_GET_R = 62,
        SE_MIPOMIPOFALL = 63,
        SE_SCOREUP = 64,
        SE_CHANGE = 65,
        SE_LINE = 66,
        SE_CIRCLE = 67,
        SE_RAINBOW = 68,
        SE_CROSS = 69,
        SE_SNOW = 70,
        SE_SUNSHINE = 71,
        SE_BIGWAVE = 72,
        SE_NEXTMISSION = 73,
        SE_TAPPLUS = 74,
        SE_ONEHANDBELL = 75,
        SE_SONWTAMBOURINE = 76,
        SE_RAINBOWMOKKIN = 77,
        SE_SCOREUP_78 = 78,
        SE_MIPOKESHI_79 = 79,
        SE_MIPOKESHI_80 = 80,
        SE_MIPOKESHI_81 = 81,
        SE_MIPOKESHI_82 = 82,
        SE_SCORE_GASSAN = 83,
        SE_MIPOTTOGOAL = 84,
        SE_MIPOTTOKATAZUKE = 85,
        SE_BOSS = 86,
        SE_BOSS_MOVE = 87,
        SE_BOSS_MOVE_FALL = 88,
        SE_TAPUP = 89,
        SE_TAPBONUS = 90,
        SE_ABSORPTION = 91,
        SE_FULLCHARGE = 92,
        SE_SKILL = 93,
        SE_SKILL_JI = 94,
        SE_GATYA_01 = 95,
        SE_GATYA_02 = 96,
        SE_MIPOMIPOGET = 97,
        SE_OTOMOSET = 98,
        SE_OTOMOOFF = 99,
        SE_OTOMOLVUP = 100,
        SE_OTOMOPLUS = 101,
        SE_PAGE = 102,
        SE_MIPOGAMI = 103,
        SE_MIPOGAMI_SPEAK_B = 104,
        SE_SODA = 105,
        SE_DECO = 133,
        SE_SUGOIFLAG = 134,
        SE_BOXCOUNTDOWN = 135,
        SE_BOXCHANGE = 136,
        SE_POPCORN = 137,
        SE_COOKIE = 138,
        SE_PROPELLER = 139,
        SE_WATAAMEMAKER = 140,
        SE_BUY_10REN = 141,
        SE_OPEN_10REN = 142,
        SE_RESULT_10REN = 143,
        SE_BUY_BOXDRAW = 144,
        SE_GAUGE_UP = 145,
        SE_GAUGE_MAX = 146,
        SE_OTANOSIMI = 147,
        SE_TAKARABAKOW = 148,
        SE_149 = 149,
        SE_150 = 150,
        SE_151 = 151,
        SE_152 = 152,
        SE_153 = 153,
        SE_154 = 154,
        SE_155 = 155,
        SE_156 = 156,
    };
    enum VC {
        VC_START = 1,
        VC_GOOD = 2,
        VC_VERY_GOOD = 3,
        VC_GREAT = 4,
        VC_BRAVO = 5,
        VC_EXCELLENT = 6,
        VC_AMAZING = 7,
    };

    // These maps are built at program start, in no fixed order between source files, so the
    // initialiser of another global must not read them. Enum values convert to the int keys
    // implicitly.
    static const std::map<int, std::string> BGM_FILE_LIST;
    static const std::map<int, std::string> ME_FILE_LIST;
    static const std::map<int, std::string> SE_FILE_LIST;
    static const std::map<int, std::string> VC_FILE_LIST;
    static constexpr float FADE_TIME = 0.8f;
    static constexpr float ME_BGM_VOLUME_RATE = 0.3f;

    static AudioManager* getInstance();
    virtual float getSeVolume() const { return seVolume_; }
    virtual void setSeVolume(float volume) { seVolume_ = volume; }
    // The music volume as the player set it, times the rate that music effects lower it to.
    virtual float getBgmVolume() const { return bgmVolume_ * bgmVolumeRate_; }
    // Takes the player's own volume, whereas getBgmVolume returns it already multiplied by the
    // rate. Writing a read value back while the rate is 0.3 would shrink the setting: 1.0 is read
    // as 0.3, stored, and then read as 0.09.
    virtual void setBgmVolume(float volume) { bgmVolume_ = volume; }
    virtual ~AudioManager();

    void playBgm(BGM bgm, bool loop = true);
    void changeBgm(BGM bgm, bool loop = true);
    void resumeBgm();
    void stopMusic();
    bool isPlayingBgm() const;
    void unmuteBgm();
    void checkOtherMusicActive();
    void updateBgmVolume();
    void beforePlayVideo();
    void afterPlayVideo();
    void bgmFinishCallBack(int audioId, const std::string& path);
    static const std::string& getBgmFile(BGM bgm) { return BGM_FILE_LIST.at(bgm); }
    BGM getCurrentBgm() const { return currentBgm_; }
    int getBgmAudioId() const { return bgmAudioId_; }
    bool isBgmFlagPlaying() const { return bgmPlaying_; }

    int playME(ME me) { return playME(me, -1, true, false); }
    int playME(ME me, int tag, bool replace, bool loop);
    void meFinishCallBack(int audioId, const std::string& path);
    void stopMEById(int audioId);
    static const std::string& getMEFile(ME me) { return ME_FILE_LIST.at(me); }

    // Tag -1 is not above 0, so such a sound is tracked by id only. Keep the returned id for
    // stopSEById; stopSEByTag needs a sound started with a tag above 0.
    int playSE(SE se) { return playSE(se, -1, true, false); }
    int playSE(SE se, int tag, bool replace, bool loop);
    void seFinishCallBack(int audioId, const std::string& path);
    void stopSEById(int audioId);
    void stopSEByTag(int tag);
    static const std::string& getSEFile(SE se);
    void preload(SE se);
    void preload(SE se, std::function<void(bool)> callback);
    void uncache(SE se);
    void updateSeVolume();

    static std::string getSkillSEFile(int skillId, int variant);
    static std::string getGimmickSEFile(int gimmickId, int variant);

    void playVC(VC vc);
    static const std::string& getVCFile(VC vc) { return VC_FILE_LIST.at(vc); }

    void stopAllSound();
    void uncacheAll();
    void pauseAll();
    void resumeAll();
    void update(float dt);

    // Whether another app plays music, asked of the device; the music is silent while it does.
    struct OtherMusic {
        std::function<bool()> isActive;
        std::function<void()> check;
    };
    // CommonPlatform::installServices asks the device through these.
    void setOtherMusic(OtherMusic otherMusic) { otherMusic_ = std::move(otherMusic); }

private:
    // One kind of tracked effect: tag to audio id for tags above 0, audio id to tag for all.
    struct Tracked {
        // A map holds one id per tag, so storing a second id under tag 5 replaces the first here,
        // while both can stay in byId. The two maps must change together, or a tag would lead to
        // an id that is gone.
        std::map<int, int> byTag;
        std::map<int, int> byId;
        // Drops a tracked id and its tag; false when the id is not tracked.
        bool forget(int audioId);
        void stopAll();
    };

    AudioManager();
    float effectiveBgmVolume() const;
    void applyBgmVolume();
    void startBgmFile();
    void updateMeRate();
    int playTracked(Tracked& tracked, const std::string& file, int tag, bool replace, bool loop,
                    void (AudioManager::*finish)(int, const std::string&));

    float seVolume_ = 1.0f;
    float bgmVolume_ = 1.0f;
    // Kept apart from bgmVolume_ so that lowering the music does not overwrite the player's
    // setting: back at a rate of 1.0, getBgmVolume gives the exact volume again.
    float bgmVolumeRate_ = 1.0f;
    const float normalBgmVolumeRate_ = 1.0f;
    bool bgmPlaying_ = false;
    int bgmAudioId_ = -1;
    int fadeState_ = 0;  // 0 none, 3 fading out before the current BGM starts
    float fadeTime_ = 0;
    float fadeElapsed_ = 0;
    float fadeStartVolume_ = 0;
    float fadeEndVolume_ = 0;
    BGM currentBgm_ = BGM_NONE;
    bool bgmLoop_ = false;
    // Separate records keep the tags of different kinds from colliding: tag 5 in se_ and tag 5 in
    // skill_ can name two different running sounds.
    Tracked me_, se_, skill_, gimmick_;
    OtherMusic otherMusic_;
};
