// The device's services as the game uses them: clipboard, gallery, storage folders, sharing, toasts, the
// in-app web view, app links, the help desk, crash-report keys, the advertising id, other apps' music, the
// friend-invitation link and the permission settings. Each either answers here or calls one static method of
// the activity; late results come back through the activity's entry points, which run on the main thread.
#pragma once

#include <functional>
#include <string>

class CommonPlatform {
public:
    static const std::string& getClassName();
    // The activity's name for a game entry point.
    static std::string entryPointName(const std::string& method);
    // Makes the entry points of the game known to the activity; harmless when done already.
    static void registerEntryPoints();
    // Hands the device's services to the helpers of the game that wait for them: links, the help centre and the
    // device log of the utilities, toasts of the windows, and other apps' music of the audio manager; and makes
    // the share results take down the busy overlay.
    static void installServices();

    static void copyClipBoard(const std::string& text);
    // A second save while one is pending is dropped without a call.
    static void saveImage(const std::string& path, std::function<void(bool)> callback, const std::string& name = "");
    // The gallery name of a picture saved at that local time.
    static std::string imageNameAt(int year, int month, int day, int hour, int minute, int second);
    static void showShare(const std::string& text, const std::string& url);
    static void showShareImage(const std::string& path);
    static void showToast(const std::string& text);
    static void openUrl(const std::string& url);
    static bool openScheme(const std::string& url);
    static std::string getOpenedSchemeUrl();
    static void setUserKeyToZendeskConfig(const std::string& userKey, const std::string& sectionName,
                                          const std::string& articleTitle);
    static void setUserKeyToZendeskConfig(const std::string& userKey);
    static void openZendeskHelpCenter();
    static void openZendeskActFundSettlement();
    static void openZendeskSpecifiedCommercial();
    static void openZendeskRequest();
    static void openZendeskRequestList();
    static void setCrashlyticsUserIdentifier(const std::string& id);
    static void setCrashlyticsLog(const std::string& key, int value);
    static void setCrashlyticsLog(const std::string& key, const std::string& value);
    static void ShareWithWeChat(const std::string& text, const std::string& imagePath);
    static std::string getAdvertisingIdentifier();
    static void checkOtherMusicActive();
    static void stopOtherMusic();
    static bool isOtherMusicActive() { return _isOtherMusicActive; }
    // A second request while one is pending is dropped without a call.
    static void getFriendInviteUrl(const std::string& text, std::function<void(std::string)> callback);
    static void permissionSetting();

    static void deviceLog(const std::string& text);
    static std::string getTmpDirectoryPath();
    static std::string getLibraryDirectoryPath();
    static bool addExcludedFromBackupToItemAtPath(const std::string& path);
    static bool isAppInstalled(const std::string& scheme);
    static void openReviewGuide(const std::function<void()>& callback);
    static void appleSignIn(const std::function<void(std::string)>& callback);

    // What the entry points do once on the main thread.
    static void onCopyFile(bool ok);
    static void onFriendInviteUrl(const std::string& url);
    // The sign-in's token, empty when it was cancelled.
    static void onAppleSignIn(const std::string& token);

    // For tests.
    static void resetPending();
    static bool isSavePending() { return static_cast<bool>(_saveCallback); }

private:
    static inline std::function<void(bool)> _saveCallback;
    static inline std::function<void(std::string)> _inviteCallback;
    static inline std::function<void(std::string)> _appleSignInCallback;
    static inline bool _isOtherMusicActive = false;
};
