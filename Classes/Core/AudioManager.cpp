// The sound tables and the rules for music, fades and tracked effects.
#include "Core/AudioManager.h"

#include "Core/Printed.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Platform/AudioEngine.h"

using engine::AudioEngine;

namespace {

// Takes the table by value and rewrites its own copy, so each stem becomes a full path: "01_tap"
// with folder "sound/se/" turns into "sound/se/01_tap.ogg". Keys stay as they are.
std::map<int, std::string> inFolder(const char* folder, std::map<int, std::string> stems) {
    for (auto& [value, stem] : stems) {
        stem.insert(0, folder);
        stem += ".ogg";
    }
    return stems;
}

// The one state besides 0, which means that no fade is running.
constexpr int FADE_OUT = 3;

}  // namespace

// Numbers 1 and 2 share one file. changeBgm() compares the numbers, not the paths, so a change
// from 1 to 2 still fades out and starts the same tune from its beginning.
const std::map<int, std::string> AudioManager::BGM_FILE_LIST =
    inFolder("sound/music/",
             {{1, "01_map"}, {2, "01_map"}, {3, "02_puzzle"}, {4, "03_mipotto"}, {5, "04_boss"}, {6, "05_dojo"}});
const std::map<int, std::string> AudioManager::ME_FILE_LIST =
    inFolder("sound/se/", {{1, "06_notclear"}, {2, "10_start"}});
// The key is not the number in the file name: 4 is "07_stageunlock" and 94 is "117_skill_JI". Keys
// 25 to 34 and 106 to 132 have no entry, and getSEFile() answers those with an empty name. Take a
// path from this table, not from the key.
const std::map<int, std::string> AudioManager::SE_FILE_LIST = inFolder("sound/se/", {
                                                                                        {1, "01_tap"},
                                                                                        {2, "02_open"},
                                                                                        {3, "03_close"},
                                                                                        {4, "07_stageunlock"},
                                                                                        {5, "08_ido_a"},
                                                                                        {6, "09_mapunlock"},
                                                                                        {7, "11_bonus"},
                                                                                        {8, "12_stageclear"},
                                                                                        {9, "13_stagenotclear"},
                                                                                        {10, "14_mipokeshi"},
                                                                                        {11, "15_mipokeshi"},
                                                                                        {12, "16_mipokeshi"},
                                                                                        {13, "17_mipokeshi"},
                                                                                        {14, "18_mipokeshi"},
                                                                                        {15, "19_mipokeshi"},
                                                                                        {16, "20_mipokeshi"},
                                                                                        {17, "21_mipokeshi"},
                                                                                        {18, "22_mipokeshi"},
                                                                                        {19, "23_mipoido"},
                                                                                        {20, "24_mipoanajump"},
                                                                                        {21, "26_spmipomake"},
                                                                                        {22, "30_movesalert"},
                                                                                        {23, "32_missioncomplete"},
                                                                                        {24, "33_shuffle"},
                                                                                        {35, "35_macaroon"},
                                                                                        {36, "36_jelly"},
                                                                                        {37, "37_choco"},
                                                                                        {38, "38_donut"},
                                                                                        {39, "39_wataame"},
                                                                                        {40, "40_wataamezou"},
                                                                                        {41, "41_coin"},
                                                                                        {42, "42_ruby"},
                                                                                        {43, "43_clover_get"},
                                                                                        {44, "44_clover_use"},
                                                                                        {45, "45_guide"},
                                                                                        {46, "46_flag_1"},
                                                                                        {47, "47_flag_2"},
                                                                                        {48, "48_flag_3"},
                                                                                        {49, "49_flag_4"},
                                                                                        {50, "50_flag"},
                                                                                        {51, "51_flag_sp"},
                                                                                        {52, "52_record"},
                                                                                        {53, "53_loginbonus"},
                                                                                        {54, "54_tread"},
                                                                                        {55, "55_hanabi"},
                                                                                        {56, "56_areaopen"},
                                                                                        {57, "57_areascroll"},
                                                                                        {58, "58_1_away"},
                                                                                        {59, "59_2_return"},
                                                                                        {60, "60_korogaru"},
                                                                                        {61, "61_get_N"},
                                                                                        {62, "62_get_R"},
                                                                                        {63, "63_mipomipofall"},
                                                                                        {64, "64_scoreup"},
                                                                                        {65, "65_change"},
                                                                                        {66, "66_line"},
                                                                                        {67, "67_circle"},
                                                                                        {68, "68_rainbow"},
                                                                                        {69, "69_cross"},
                                                                                        {70, "70_snow"},
                                                                                        {71, "71_sunshine"},
                                                                                        {72, "72_bigwave"},
                                                                                        {73, "73_nextmission"},
                                                                                        {74, "74_tapplus"},
                                                                                        {75, "75_onehandbell"},
                                                                                        {76, "76_sonwtambourine"},
                                                                                        {77, "77_rainbowmokkin"},
                                                                                        {78, "78_scoreup"},
                                                                                        {79, "79_mipokeshi"},
                                                                                        {80, "80_mipokeshi"},
                                                                                        {81, "81_mipokeshi"},
                                                                                        {82, "82_mipokeshi"},
                                                                                        {83, "83_score_gassan"},
                                                                                        {84, "84_mipottogoal"},
                                                                                        {85, "85_mipottokatazuke"},
                                                                                        {86, "86_boss"},
                                                                                        {87, "87_boss_move"},
                                                                                        {88, "88_boss_move_fall"},
                                                                                        {89, "89_tapup"},
                                                                                        {90, "90_tapbonus"},
                                                                                        {91, "91_absorption"},
                                                                                        {92, "92_fullcharge"},
                                                                                        {93, "93_skill"},
                                                                                        {94, "117_skill_JI"},
                                                                                        {95, "118_gatya_01"},
                                                                                        {96, "118_gatya_02"},
                                                                                        {97, "119_mipomipoget"},
                                                                                        {98, "120_otomoset"},
                                                                                        {99, "121_otomooff"},
                                                                                        {100, "122_otomoLVup"},
                                                                                        {101, "123_otomoplus"},
                                                                                        {102, "124_page"},
                                                                                        {103, "125_mipogami"},
                                                                                        {104, "126_mipogami_speak_b"},
                                                                                        {105, "127_soda"},
                                                                                        {133, "133_deco"},
                                                                                        {134, "134_sugoiflag"},
                                                                                        {135, "135_boxcountdown"},
                                                                                        {136, "136_boxchange"},
                                                                                        {137, "137_popcorn"},
                                                                                        {138, "138_cookie"},
                                                                                        {139, "139_propeller"},
                                                                                        {140, "140_wataamemaker"},
                                                                                        {141, "141_buy_10ren"},
                                                                                        {142, "142_open_10ren"},
                                                                                        {143, "143_result_10ren"},
                                                                                        {144, "144_buy_boxdraw"},
                                                                                        {145, "145_gauge_up"},
                                                                                        {146, "146_gauge_max"},
                                                                                        {147, "147_otanosimi"},
                                                                                        {148, "148_takarabakow"},
                                                                                        {149, "se_149"},
                                                                                        {150, "se_150"},
                                                                                        {151, "se_151"},
                                                                                        {152, "se_152"},
                                                                                        {153, "se_153"},
                                                                                        {154, "se_154"},
                                                                                        {155, "se_155"},
                                                                                        {156, "se_156"},
                                                                                    });
const std::map<int, std::string> AudioManager::VC_FILE_LIST = inFolder("sound/voice/", {{1, "01_vc_START"},
                                                                                        {2, "02_vc_GOOD"},
                                                                                        {3, "03_vc_VERYGOOD"},
                                                                                        {4, "04_vc_GREAT"},
                                                                                        {5, "05_vc_BRAVO"},
                                                                                        {6, "06_vc_EXCELENT"},
                                                                                        {7, "07_vc_AMAZING"}});

AudioManager* AudioManager::getInstance() {
    static AudioManager* instance = new AudioManager();  // lives as long as the process
    return instance;
}

AudioManager::AudioManager() {
    // The first getInstance() call also hooks update() into the scheduler, so the director must be
    // usable by then. The captured pointer stays valid because the instance is not freed.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

AudioManager::~AudioManager() = default;

// Drops a sound from both maps and tells whether it was known. An unknown id is normal: a sound
// that was replaced or stopped has already lost its entry when a late finish arrives for it.
bool AudioManager::Tracked::forget(int audioId) {
    auto it = byId.find(audioId);
    if (it == byId.end()) return false;
    auto tag = byTag.find(it->second);
    // The tag entry goes only if it still names this id, so another sound now playing under the
    // same tag keeps its place. Sounds played without a tag have no entry in byTag.
    if (tag != byTag.end() && tag->second == audioId) byTag.erase(tag);
    byId.erase(it);
    return true;
}

void AudioManager::Tracked::stopAll() {
    for (auto& [audioId, tag] : byId) AudioEngine::stop(audioId);
    byId.clear();
    byTag.clear();
}

// While other music on the device is active the game's music is silenced, not stopped, so it can
// be heard again by setting the volume alone. The hook may be unset, in which case the normal
// volume holds.
float AudioManager::effectiveBgmVolume() const {
    if (otherMusic_.isActive && otherMusic_.isActive()) return 0;
    return getBgmVolume();
}

void AudioManager::applyBgmVolume() {
    AudioEngine::setVolume(bgmAudioId_, effectiveBgmVolume());
}

// Starts currentBgm_ with bgmLoop_, so callers set both first and stop the previous sound
// themselves. It must not be reached with BGM_NONE.
void AudioManager::startBgmFile() {
    bgmAudioId_ = AudioEngine::play2d(getBgmFile(currentBgm_), bgmLoop_, effectiveBgmVolume());
    AudioEngine::setFinishCallback(bgmAudioId_,
                                   [this](int id, const std::string& path) { bgmFinishCallBack(id, path); });
    bgmPlaying_ = true;
    // A fresh start ends a running fade; otherwise update() would go on lowering the volume of the
    // new tune.
    fadeState_ = 0;
}

// Cuts straight to a tune, without a fade. Asking for the tune already playing starts it over,
// unlike changeBgm(), which leaves it alone. BGM_NONE stops the music.
void AudioManager::playBgm(BGM bgm, bool loop) {
    currentBgm_ = bgm;
    bgmLoop_ = loop;
    if (bgmPlaying_ && bgmAudioId_ != -1) {
        AudioEngine::stop(bgmAudioId_);
        // With the id gone, a finish call that still arrives for the stopped sound no longer
        // matches and is ignored.
        bgmAudioId_ = -1;
    }
    if (bgm != BGM_NONE) {
        startBgmFile();
    } else {
        bgmPlaying_ = false;
    }
    // The desktop engine has no hook for audio given back by the device; unmuteBgm serves on return instead.
}

void AudioManager::bgmFinishCallBack(int audioId, const std::string& path) {
    // Only the current sound may change the music state; a finish from a tune already replaced
    // must not restart or clear the new one.
    if (audioId != bgmAudioId_) return;
    if (bgmLoop_) {
        // currentBgm_ may already name the next tune. If changeBgm() has begun a fade to a looping
        // tune and the old one runs out first, the new one starts here at once and the fade ends.
        playBgm(currentBgm_, true);
    } else {
        bgmPlaying_ = false;
        fadeState_ = 0;
        // A tune played once is forgotten when it ends, so a later resumeBgm() does not bring it
        // back.
        currentBgm_ = BGM_NONE;
    }
}

// Starts the remembered tune again from its beginning; it does not continue where the sound stood.
// In the middle of a fade currentBgm_ already holds the next tune, so that one starts right away.
void AudioManager::resumeBgm() {
    if (bgmAudioId_ != -1) {
        AudioEngine::stop(bgmAudioId_);
        bgmAudioId_ = -1;
    }
    if (currentBgm_ != BGM_NONE) {
        startBgmFile();
    } else {
        bgmPlaying_ = false;
    }
}

void AudioManager::stopMusic() {
    if (!bgmPlaying_) return;
    fadeState_ = 0;
    AudioEngine::stop(bgmAudioId_);
    bgmAudioId_ = -1;
    fadeEndVolume_ = 0;
    // Forgetting the tune is what sets this apart from beforePlayVideo(): after a stop here,
    // resumeBgm() has nothing to start.
    currentBgm_ = BGM_NONE;
    fadeElapsed_ = 0;
    bgmPlaying_ = false;
}

bool AudioManager::isPlayingBgm() const {
    // Asks the audio engine instead of reading bgmPlaying_. The two can differ: after pauseAll()
    // the flag is still true while the engine reports the sound as paused.
    return AudioEngine::getState(bgmAudioId_) == AudioEngine::AudioState::PLAYING;
}

void AudioManager::unmuteBgm() {
    // The hook runs before the volume is worked out, so whatever it changes already counts when
    // isActive() is asked inside effectiveBgmVolume().
    if (otherMusic_.check) otherMusic_.check();
    if (bgmPlaying_) applyBgmVolume();
}

void AudioManager::checkOtherMusicActive() {
    unmuteBgm();
}

void AudioManager::updateBgmVolume() {
    applyBgmVolume();
}

// currentBgm_ and bgmLoop_ are kept on purpose: afterPlayVideo() relies on them to start the same
// tune again.
void AudioManager::beforePlayVideo() {
    AudioEngine::stop(bgmAudioId_);
    bgmAudioId_ = -1;
    bgmPlaying_ = false;
}

void AudioManager::afterPlayVideo() {
    resumeBgm();
}

// Changes the tune by fading out the old one; the new one starts at full effective volume once
// update() has finished the fade. BGM_NONE works too and fades to silence.
void AudioManager::changeBgm(BGM bgm, bool loop) {
    if (bgm == currentBgm_) return;
    // From here on currentBgm_ names the tune that is wanted, while the old one may still sound.
    // Going back to the old tune during its fade therefore passes the test above, and it starts
    // over after a new fade.
    currentBgm_ = bgm;
    bgmLoop_ = loop;
    // With nothing playing there is nothing to fade, so the tune starts directly.
    if (!bgmPlaying_) {
        playBgm(bgm, loop);
        return;
    }
    fadeState_ = FADE_OUT;
    // Scheduled again here: an engine reset drops every update, and only a fade needs the frames.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
    // Read from the engine, not from the settings, so a second change in the middle of a fade goes
    // on from the volume then heard and does not jump up.
    fadeStartVolume_ = AudioEngine::getVolume(bgmAudioId_);
    // The old tune must not begin another round while it fades.
    AudioEngine::setLoop(bgmAudioId_, false);
    fadeEndVolume_ = 0;
    fadeTime_ = FADE_TIME;
    fadeElapsed_ = 0;
}

void AudioManager::update(float dt) {
    // The scheduler calls this every frame, but there is work only during a fade. If the music is
    // stopped meanwhile, the rest of the fade is skipped.
    if (!bgmPlaying_ || fadeState_ != FADE_OUT) return;
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeTime_) {
        fadeState_ = 0;
        AudioEngine::stop(bgmAudioId_);
        // playBgm() stops a sound only when the id is not -1, so clearing it here avoids stopping
        // the same sound twice.
        bgmAudioId_ = -1;
        playBgm(currentBgm_, bgmLoop_);
        return;
    }
    // Time was already added above, so other music silences the fade without holding it up: the
    // next tune still starts on schedule, itself at volume 0 for as long as the other music is
    // active.
    if (otherMusic_.isActive && otherMusic_.isActive()) {
        AudioEngine::setVolume(bgmAudioId_, 0);
        return;
    }
    // The music volume enters the fraction, not the start volume: the fade is that much steeper.
    float volume = fadeStartVolume_ + (fadeEndVolume_ - fadeStartVolume_) * (fadeElapsed_ / fadeTime_) * getBgmVolume();
    AudioEngine::setVolume(bgmAudioId_, volume);
}

// Sets the rate of the music from whether a music effect is playing: the lowered one while me_ has
// entries, the normal one when it is empty. Call it after me_ has changed, not before.
void AudioManager::updateMeRate() {
    bgmVolumeRate_ = me_.byId.empty() ? normalBgmVolumeRate_ : ME_BGM_VOLUME_RATE;
    // During a fade update() writes the volume itself, so only the rate is stored. Setting the
    // volume here would make the fading tune jump.
    if (fadeState_ == 0) applyBgmVolume();
}

// Returns the audio id, or -1 if nothing was started: when effects are turned down to zero, when
// the tag is taken and replace is false, or when the engine could not play the file. Tags of 0 or
// less mean untagged, and such sounds may overlap freely.
int AudioManager::playME(ME me, int tag, bool replace, bool loop) {
    if (seVolume_ <= 0) return -1;
    if (tag > 0 && me_.byTag.count(tag) && !replace) return -1;
    const std::string& file = getMEFile(me);
    // A music effect starts before the one it replaces stops, so the music never springs back in between.
    int audioId = AudioEngine::play2d(file, loop, seVolume_);
    AudioEngine::setFinishCallback(audioId, [this](int id, const std::string& path) { meFinishCallBack(id, path); });
    // If the start failed, the effect already playing under the tag is left alone and keeps its
    // entries.
    if (audioId != -1) {
        if (tag > 0) {
            auto old = me_.byTag.find(tag);
            if (old != me_.byTag.end()) {
                int oldId = old->second;
                // Say tag 3 holds id 7 and the new sound is id 8. Id 7 leaves both maps, is
                // stopped, and tag 3 then points to 8. A finish that still comes for 7 finds no
                // entry, and the music stays lowered because 8 is in byId.
                me_.byId.erase(oldId);
                me_.byTag.erase(old);
                AudioEngine::stop(oldId);
            }
            me_.byTag[tag] = audioId;
        }
        me_.byId[audioId] = tag;
    }
    updateMeRate();
    return audioId;
}

void AudioManager::meFinishCallBack(int audioId, const std::string& path) {
    me_.forget(audioId);
    // Several music effects can overlap, so the music gets its normal rate back only when the last
    // of them is gone.
    if (me_.byId.empty()) updateMeRate();
}

void AudioManager::stopMEById(int audioId) {
    // The engine hands out ids for music and effects alike, so an id that is not in me_ is not
    // stopped. The finish step is then run by hand, to clear the entries and restore the music
    // without waiting for the engine.
    if (me_.byId.count(audioId)) AudioEngine::stop(audioId);
    meFinishCallBack(audioId, "");
}

// Plays an effect and records it in the given set, with the same tag rules and the same -1 results
// as playME(). The finish method must forget ids from that same set; otherwise a finished sound
// would keep its tag, and a later play without replace would be refused.
int AudioManager::playTracked(Tracked& tracked, const std::string& file, int tag, bool replace, bool loop,
                              void (AudioManager::*finish)(int, const std::string&)) {
    if (seVolume_ <= 0) return -1;
    // Untagged sounds get the end iterator, which skips the replacement below.
    auto old = tag > 0 ? tracked.byTag.find(tag) : tracked.byTag.end();
    if (old != tracked.byTag.end()) {
        if (!replace) return -1;
        // A sound effect stops the one it replaces before it starts.
        int oldId = old->second;
        // The entries go before the stop, so the maps do not name a sound that is gone. If the new
        // sound then fails to start, the tag is simply free.
        tracked.byId.erase(oldId);
        tracked.byTag.erase(old);
        AudioEngine::stop(oldId);
    }
    int audioId = AudioEngine::play2d(file, loop, seVolume_);
    AudioEngine::setFinishCallback(audioId,
                                   [this, finish](int id, const std::string& path) { (this->*finish)(id, path); });
    // A failed start is not recorded. An entry under -1 would hold the tag with no sound behind it
    // to release it.
    if (audioId == -1) return -1;
    if (tag > 0) tracked.byTag[tag] = audioId;
    tracked.byId[audioId] = tag;
    return audioId;
}

int AudioManager::playSE(SE se, int tag, bool replace, bool loop) {
    return playTracked(se_, getSEFile(se), tag, replace, loop, &AudioManager::seFinishCallBack);
}

void AudioManager::seFinishCallBack(int audioId, const std::string& path) {
    se_.forget(audioId);
}

void AudioManager::stopSEById(int audioId) {
    // Ids outside this set are ignored, so passing the id of the music or of a music effect does
    // nothing.
    if (!se_.byId.count(audioId)) return;
    AudioEngine::stop(audioId);
    se_.forget(audioId);
}

void AudioManager::stopSEByTag(int tag) {
    auto it = se_.byTag.find(tag);
    // The id is passed by value, which matters because stopSEById() erases the very entry the
    // iterator points to. Untagged sounds cannot be reached this way, since they have no entry in
    // byTag.
    if (it != se_.byTag.end()) stopSEById(it->second);
}

const std::string& AudioManager::getSEFile(SE se) {
    // Static, because the method returns a reference: the empty name has to outlive the call just
    // as the table entries do.
    static const std::string NONE;
    auto it = SE_FILE_LIST.find(se);
    return it == SE_FILE_LIST.end() ? NONE : it->second;
}

void AudioManager::preload(SE se) {
    AudioEngine::preload(getSEFile(se));
}

void AudioManager::preload(SE se, std::function<void(bool)> callback) {
    AudioEngine::preload(getSEFile(se), std::move(callback));
}

void AudioManager::uncache(SE se) {
    AudioEngine::uncache(getSEFile(se));
}

void AudioManager::updateSeVolume() {
    // Pointers are used so that the sets are not copied. Music effects are not in the list and
    // keep the volume they were started with.
    for (const Tracked* tracked : {&se_, &skill_, &gimmick_}) {
        for (auto& [audioId, tag] : tracked->byId) {
            // Looping effects follow a new setting at once; one-shot effects end soon and keep the
            // volume they began with.
            if (AudioEngine::isLoop(audioId)) AudioEngine::setVolume(audioId, getSeVolume());
        }
    }
}

namespace {

// The id is padded with zeros to the given width, and variant 0 means no suffix. Skill 12 with
// width 4 gives "sound/sk/sk_0012.ogg", and with variant 3 "sound/sk/sk_0012_3.ogg". The width is
// a minimum: an id with more digits is written in full.
std::string numberedFile(const char* folder, const char* prefix, int width, int id, int variant) {
    if (variant != 0) return printed("%s%s_%0*d_%d.ogg", folder, prefix, width, id, variant);
    return printed("%s%s_%0*d.ogg", folder, prefix, width, id);
}

}  // namespace

std::string AudioManager::getSkillSEFile(int skillId, int variant) {
    return numberedFile("sound/sk/", "sk", 4, skillId, variant);
}

std::string AudioManager::getGimmickSEFile(int gimmickId, int variant) {
    // These files share the folder of the common effects and are told apart by their prefix:
    // gimmick 7 in variant 2 is "sound/se/gi_00007_2.ogg".
    return numberedFile("sound/se/", "gi", 5, gimmickId, variant);
}

void AudioManager::playVC(VC vc) {
    const std::string& file = getVCFile(vc);
    // The id is not kept: a voice has no tag, may overlap another, and is in none of the sets that
    // stopAllSound() goes through.
    if (seVolume_ > 0) AudioEngine::play2d(file, false, seVolume_);
}

void AudioManager::stopAllSound() {
    // stopAll() below clears the entries without the finish step, so nothing else would undo the
    // lowered rate. updateMeRate() would not help here, because me_ still has its entries at this
    // point.
    if (!me_.byId.empty()) {
        bgmVolumeRate_ = normalBgmVolumeRate_;
        if (fadeState_ == 0) applyBgmVolume();
    }
    me_.stopAll();
    se_.stopAll();
    skill_.stopAll();
    gimmick_.stopAll();
    // Only the sound ends; currentBgm_ stays, so resumeBgm() can start the tune again.
    // uncacheAll() is the one that clears the music state as well.
    AudioEngine::stop(bgmAudioId_);
}

void AudioManager::uncacheAll() {
    // Sounds are stopped before their files are dropped from the cache. The state reset that
    // follows leaves resumeBgm() with no tune to start, so the next music has to come from
    // playBgm() or changeBgm().
    stopAllSound();
    bgmPlaying_ = false;
    bgmAudioId_ = -1;
    currentBgm_ = BGM_NONE;
    AudioEngine::uncacheAll();
}

void AudioManager::pauseAll() {
    AudioEngine::pauseAll();
}

void AudioManager::resumeAll() {
    AudioEngine::resumeAll();
    // Effects go on from where they were paused, but the music does not: resumeBgm() stops it and
    // plays the current tune from its beginning.
    resumeBgm();
}
