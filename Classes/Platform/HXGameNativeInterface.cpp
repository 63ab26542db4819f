// The publisher library's calls, passed to the host's back end with the login and exit callbacks kept for it;
// without a back end each call is only logged.
#include "Platform/HXGameNativeInterface.h"

#include "Engine/Base/Log.h"

namespace {

// Holds everything the static calls share. The back end is owned here, while the two callbacks are
// plain pointers that whoever registered them must keep alive until they are replaced. The two
// strings back the pointers that getData and getSdkVersion return.
struct State {
    std::unique_ptr<HXGameNativeInterface::Backend> backend;
    HXNativeOnlineLoginCallback* login = nullptr;
    HXNativeOnlineExitCallback* exit = nullptr;
    std::string lastData;
    std::string version;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void HXGameNativeInterface::setBackend(std::unique_ptr<Backend> backend) {
    // The previous back end is destroyed here, so a pointer obtained earlier from getBackend must
    // not be kept across this call.
    state().backend = std::move(backend);
}

HXGameNativeInterface::Backend* HXGameNativeInterface::getBackend() {
    return state().backend.get();
}

void HXGameNativeInterface::setLoginCallback(HXNativeOnlineLoginCallback* callback) {
    state().login = callback;
}

void HXGameNativeInterface::setExitCallback(HXNativeOnlineExitCallback* callback) {
    state().exit = callback;
}

HXNativeOnlineLoginCallback* HXGameNativeInterface::getLoginCallback() {
    return state().login;
}

HXNativeOnlineExitCallback* HXGameNativeInterface::getExitCallback() {
    return state().exit;
}

void HXGameNativeInterface::login(const char* mode) {
    // The mode must not be null: it is printed here and turned into a std::string for the back
    // end.
    engine::log("HXGameNativeInterface::login %s", mode);
    if (Backend* b = getBackend()) b->login(mode, state().login);
}

void HXGameNativeInterface::logout(const char* mode) {
    engine::log("HXGameNativeInterface::logout %s", mode);
    // Logout is given the login callback too, because onLogout belongs to that interface.
    if (Backend* b = getBackend()) b->logout(mode, state().login);
}

void HXGameNativeInterface::setData(const char* key, const char* value) {
    if (Backend* b = getBackend()) {
        b->setData(key, value);
    } else {
        engine::warn("HXGameNativeInterface::setData %s without a library", key);
    }
}

const char* HXGameNativeInterface::getData(const char* key, const char* defaultValue) {
    Backend* b = getBackend();
    // The new text is complete before lastData is overwritten, so a pointer from the previous call
    // may be passed in again as the default.
    state().lastData = b ? b->getData(key, defaultValue) : std::string(defaultValue);
    return state().lastData.c_str();
}

void HXGameNativeInterface::callCommonApi(const char* name, const char* json) {
    if (Backend* b = getBackend()) b->callCommonApi(name, json);
}

const char* HXGameNativeInterface::getSdkVersion() {
    Backend* b = getBackend();
    // Kept apart from lastData, so asking for the version leaves a text returned by getData valid.
    state().version = b ? b->getSdkVersion() : std::string("none");
    return state().version.c_str();
}

void HXGameNativeInterface::onDestroy() {
    if (Backend* b = getBackend()) b->onDestroy();
}
