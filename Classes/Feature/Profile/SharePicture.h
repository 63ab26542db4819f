// Turning what a dialog shows into a picture the player keeps or passes on: the layout is drawn offscreen into
// a PNG in the writable folder, which the save button copies to the gallery and the share button sends to
// WeChat with the invitation text. The dialog stays untapable, under the busy overlay, while either runs.
#pragma once

#include <functional>
#include <string>

class BaseWnd;
namespace engine {
class Node;
}

namespace share_picture {

// The share's answer as the platform leaves it: none yet, sent, or refused.
enum class ShareOutcome { PENDING, SENT, FAILED };
// The value the share result holds until the platform answers; 0 is sent and any other value refused.
inline constexpr int NO_RESULT_YET = 1;
ShareOutcome outcomeOf(int shareResult);
// The message a share shows one second after it was asked for: none while the platform has not answered.
const char* messageFor(ShareOutcome outcome);

// Draws `content` (centred in a picture of `width` x `height`) over black and writes `file` without alpha.
// The dialog is untapable under the busy overlay until the file is written.
bool render(BaseWnd* dialog, engine::Node* content, int width, int height, const std::string& file);
// Copies the picture to the gallery; a success runs `then`, after its message when `showMessage`.
void save(BaseWnd* dialog, const std::string& file, std::function<void()> then, bool showMessage);
// Sends the saved picture to WeChat and tells its outcome one second later.
void shareToWeChat(BaseWnd* dialog, const std::string& file);
// The two buttons on the dialog's player: save, and save then share.
void makeButtons(BaseWnd* dialog, const std::string& file);
std::string pathOf(const std::string& file);

}  // namespace share_picture
