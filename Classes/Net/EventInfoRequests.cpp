// The questions of the normal area map's campaigns to the server: the challenge stage and the pouches on stages,
// each asked only when the running period changed.
#include "Data/Info/EventInfo.h"
#include "Net/HttpInfo.h"

namespace {

// Asks for the stage information of the running period unless it is the one asked last. A period that changed,
// or none, first drops what the last answer left; without a period nothing is asked.
void askOncePerPeriod(const int64_t* runningSeq, int64_t& lastSeq, const std::function<void()>& forget,
                      const std::function<void(const HttpInfo::Callback&)>& ask,
                      const std::function<void()>& callback) {
    if (runningSeq != nullptr && lastSeq != -1 && *runningSeq == lastSeq) {
        callback();
        return;
    }
    forget();
    if (runningSeq == nullptr) {
        callback();
        return;
    }
    lastSeq = *runningSeq;
    // The callback runs whatever the answer.
    ask([callback](HttpData*) { callback(); });
}

}  // namespace

void EventInfo::reqRainbowChallengeStageInfo(const std::function<void()>& callback) {
    const EventRainbowFlagData* active = getRainbowFlagEventData();
    const int64_t seq = active == nullptr ? 0 : active->getRainbowFlagEventSeq();
    askOncePerPeriod(
        active == nullptr ? nullptr : &seq, lastRainbowFlagEventSeq,
        [this] {
            setLotteryFlag(false);
            rainbowFlagChallengeMap.clear();
        },
        [](const HttpInfo::Callback& done) { HttpInfo::getInstance()->reqRainbowChallengeStageInfo(done); }, callback);
}

void EventInfo::reqMapPouchStageInfo(const std::function<void()>& callback) {
    const MapPouchData* active = getMapPouchData();
    const int64_t seq = active == nullptr ? 0 : active->getMapPouchEventSeq();
    askOncePerPeriod(
        active == nullptr ? nullptr : &seq, lastMapPouchEventSeq,
        [this] {
            setSettingFlag(false);
            mapPouchStageDataMap.clear();
        },
        [](const HttpInfo::Callback& done) { HttpInfo::getInstance()->reqMapPouchStageInfo(done); }, callback);
}
