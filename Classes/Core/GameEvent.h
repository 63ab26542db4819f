// The names of the game's custom events. The typed ones, whose payload is a value map, are raised and heard
// through their EventManager pairs; the others carry no payload or one engine value, as noted.
#pragma once

namespace GameEvent {

// Typed events (value-map payloads, see EventManager).
inline constexpr const char* MATRIX_ADD_MIPO = "event_MatrixAddMipo";
// The payload is a map with one bool, isClear, which the pair's listener receives as its only
// argument.
inline constexpr const char* GET_REWARD = "event_GetReward";
inline constexpr const char* PLAY_GET_FESPO_AND_COIN = "event_PlayGetFespoAndCoin";
// Two ints, the score and then the effect type. Both have the same type, so a callback that takes
// them in the other order still compiles and gives wrong results silently.
inline constexpr const char* ADD_SCORE = "event_AddScore";
// Raised through the PlayAddScoreSkill pair, with a position and no score. The position's two keys
// reach the callback as a single Vec2.
inline constexpr const char* ADD_SCORE_SKILL = "event_AddScoreSkill";
// Mipo id and number are ints, while the last field, change, is a bool. Each travels with its own
// type, so raiser and listener must agree on it.
inline constexpr const char* PLAY_SKILL_FILL_MIPO_FIX_NUM = "event_PlaySkillFillMipoFixNum";
// Same shape as ADD_SCORE, with the moves in place of the score. A callback written for one fits
// the other, so only the choice of the pair keeps them apart.
inline constexpr const char* ADD_MOVES = "event_AddMoves";
// Five keys become four callback arguments: gimmick, mipo and boss id, then one Vec2 built from
// the two coordinates.
inline constexpr const char* DELETE_MISSION = "event_DeleteMission";
inline constexpr const char* CHARGE_SKILL = "event_ChargeSkill";
// The add function of this pair returns its handle, so this one listener can be removed early.
// Pairs whose add function returns void leave their listener in place until removeAllListener or
// the holder's death.
inline constexpr const char* PLAY_SKILL_EFFECT = "event_PlaySkillEffect";
// Tutorial id, then seq. As with PLAY_SKILL_EFFECT, the listener's handle is returned and can go
// to removeListener.
inline constexpr const char* PLAY_TUTORIAL = "event_PlayTutorial";
// The fields of MATRIX_ADD_MIPO without the gimmick id: mipo id, left index, right index.
inline constexpr const char* APPEAR_MIPOTTO_MIPO = "event_AppearMipottoMipo";
inline constexpr const char* RESULT_NEXT_BUTTON = "event_ResultNextButton";
// The callback takes the access token as a std::string by value, so a listener may keep it after
// the raiser's payload is gone.
inline constexpr const char* OAUTH_LOGIN_COMPLETED = "event_OAuthLoginCompleted";
// Raised and heard through the ProfileDialog pair. The player id is a string, not an int like the
// mipo and stage ids.
inline constexpr const char* FRIEND_DIALOG_OPEN_PROFILE = "event_FriendDialogOpenProfile";
inline constexpr const char* MIPO_LEVEL_UP_BUTTON_PUSHED = "event_MipoLevelUpButtonPushed";
inline constexpr const char* SALE_EVENT_OPEN = "event_SaleEventOpen";
// Six fields. The start and end dates are int64_t and the other four are int, so reading a date as
// an int would cut off its upper half.
inline constexpr const char* SALE_EVENT_CLOSE = "event_SaleEventClose";
inline constexpr const char* OPEN_GARDEN_MAIN = "event_OpenGardenMain";
// Carries the same three ints as OPEN_GARDEN_MAIN: mipo id, line number and step number. Only the
// event name tells the two steps apart.
inline constexpr const char* CONFIRM_GARDEN = "event_ConfirmGarden";
// x and y are two separate ints here, not a Vec2 position.
inline constexpr const char* GET_GARDENING_MATERIAL_DROP = "event_GetGardeningMaterialDrop";
// One string value.
inline constexpr const char* DEBUG_ERROR_MSG = "event_DebugErrorMsg";

// Events without payload unless noted.
inline constexpr const char* ACTIVE_SKILL_END = "event_ActiveSkillEnd";
// With no payload, EventManager::valueOf gives Value::Null, so a listener must not expect an
// amount from the event.
inline constexpr const char* ADD_CLOVER = "event_AddClover";
inline constexpr const char* ADD_CLOVER_BY_TAPJOY = "event_AddCloverByTapjoy";
inline constexpr const char* AFTER_ITEM_END = "event_AfterItemEnd";
inline constexpr const char* BOSS_MOVE_FILL_END = "event_BossMoveFillEnd";
inline constexpr const char* BUTTON_TAP_CALLBACK = "event_ButtonTapCallback";
// The new mode is not in the event; GameManager::getMplstStsMode gives it.
// GameManager::changeMplstStsMode only flips the mode between 0 and 1 and raises nothing, so
// whoever calls it has to raise this as well.
inline constexpr const char* CHANGE_MPLST_STS_MODE = "event_ChangeMplstStsMode";
inline constexpr const char* CHANGE_MY_BG = "event_ChangeMyBg";
inline constexpr const char* CHANGE_MY_MIPO = "event_ChangeMyMipo";
inline constexpr const char* CLOSE_DIALOG_GACHA_RESULT = "event_CloseDialogGachaResult";
inline constexpr const char* CLOSE_DIALOG_GIFT_BOX = "event_CloseDialogGiftBox";
inline constexpr const char* CLOSE_DIALOG_GIFT_GET = "event_CloseDialogGiftGet";
inline constexpr const char* CLOSE_DIALOG_MIPO_DETAIL = "event_CloseDialogMipoDetail";
inline constexpr const char* CLOSE_DIALOG_MIPO_LEVEL_UP = "event_CloseDialogMipoLevelUp";
inline constexpr const char* CLOSE_DIALOG_MIPO_ROLL = "event_CloseDialogMipoRoll";
inline constexpr const char* CLOSE_DIALOG_OPTION = "event_CloseDialogOption";
// int: the GimmickId of the walking piece that found no mission entry.
inline constexpr const char* DEBUG_NOT_FOUND_MISSION_MIPOTTO = "event_DebugNotFoundMissionMipotto";
inline constexpr const char* EDIT_MPLST_MY_MIPO = "event_EditMplstMyMipo";
inline constexpr const char* ENTER_BACKGROUND = "event_EnterBackground";
inline constexpr const char* ENTER_FOREGROUND = "event_EnterForeground";
// bool: true when the picture is in the texture cache.
inline constexpr const char* EXTERNAL_IMAGE_DOWNLOADED = "event_ExternalImageDownloaded";
inline constexpr const char* FOTTER_POBBINKA_STOP = "event_FotterPobbinkaStop";
// The application, approval and search tabs have an event each instead of one event with a tab id,
// so a listener for all three registers three times.
inline constexpr const char* FRIEND_DIALOG_REFRESH_TAB_APPLICATION = "event_FriendDialogRefreshTabApplication";
inline constexpr const char* FRIEND_DIALOG_REFRESH_TAB_APPROVAL = "event_FriendDialogRefreshTabApproval";
inline constexpr const char* FRIEND_DIALOG_REFRESH_TAB_SEARCH = "event_FriendDialogRefreshTabSearch";
inline constexpr const char* GARDENING_RESULT = "event_GardeningResult";
inline constexpr const char* GET_SKIP_TICKET = "event_GetSkipTicket";
// int: 1 when the video was watched to its end, 0 when it failed.
inline constexpr const char* IRON_SOURCE_ON_CONTENT_DISMISS = "event_IronSourceOnContentDismiss";
// int 1.
inline constexpr const char* IRON_SOURCE_ON_VIDEO_OPEN = "event_IronSourceOnVideoOpen";
inline constexpr const char* MATRIX_POPUP_END = "event_MatrixPopupEnd";
inline constexpr const char* MATRIX_TAP_BEGIN = "event_MatrixTapBegin";
// int: the background id.
inline constexpr const char* OPEN_BG_DETAIL = "event_OpenBgDetail";
// The link's data is not in the event. A campaign code from an app link is kept in GameManager and
// read with getSpecialEventCode.
inline constexpr const char* OPENED_FROM_URL = "event_OpenedFromUrl";
inline constexpr const char* PLAY_GET_CLOVER = "event_PlayGetClover";
// A name of its own: listeners of PLAY_GET_CLOVER do not hear it.
inline constexpr const char* PLAY_GET_CLOVER2 = "event_PlayGetClover2";
inline constexpr const char* PLAY_GET_COIN = "event_PlayGetCoin";
inline constexpr const char* PLAY_GET_RUBY = "event_PlayGetRuby";
inline constexpr const char* PLAY_GET_RUBY_AND_COIN = "event_PlayGetRubyAndCoin";
inline constexpr const char* PLUS_BTN_DISABLE = "event_PlusBtnDisable";
inline constexpr const char* PLUS_BTN_ENABLE = "event_PlusBtnEnable";
inline constexpr const char* PLUS_CLOVER_BTN_TAPPED = "event_PlusCloverBtnTapped";
inline constexpr const char* PLUS_COIN_BTN_TAPPED = "event_PlusCoinBtnTapped";
inline constexpr const char* PLUS_RUBY_BTN_TAPPED = "event_PlusRubyBtnTapped";
inline constexpr const char* PUZZLE_HEADER_MISSION_ALL_OK = "event_PuzzleHeaderMissionAllOK";
inline constexpr const char* PUZZLE_HEADER_MISSION_PHASE_OK = "event_PuzzleHeaderMissionPhaseOK";
inline constexpr const char* RESIGN_ACTIVE = "event_ResignActive";
inline constexpr const char* TAP_END = "event_TapEnd";
// Unlike IRON_SOURCE_ON_CONTENT_DISMISS, this one has no int that tells a finished video from a
// failed one.
inline constexpr const char* TAPJOY_ON_CONTENT_DISMISS = "event_TapjoyOnContentDismiss";
// int: the finished tutorial's id.
inline constexpr const char* TUTORIAL_COMPLETED = "event_TutorialCompleted";
// int: the started tutorial's id.
inline constexpr const char* TUTORIAL_END = "event_TutorialEnd";
inline constexpr const char* TUTORIAL_ON_SELECT_MIPO = "event_TutorialOnSelectMipo";
// Differs from the previous name only by "Selected" against "Select". Mixing them up compiles and
// leaves the listener silent.
inline constexpr const char* TUTORIAL_ON_SELECTED_MIPO = "event_TutorialOnSelectedMipo";
// int: the tutorial id.
inline constexpr const char* TUTORIAL_START = "event_TutorialStart";
inline constexpr const char* UPDATE_AREA_MISSION = "event_UpdateAreaMission";
inline constexpr const char* UPDATE_BACKGROUND_DATA = "event_UpdateBackgroundData";
// int: the badge kind whose count changed.
inline constexpr const char* UPDATE_BADGE_COUNT = "event_UpdateBadgeCount";
inline constexpr const char* UPDATE_CLOVER = "event_UpdateClover";
inline constexpr const char* UPDATE_COIN = "event_UpdateCoin";
inline constexpr const char* UPDATE_COIN_AT_ITEM_CANCEL = "event_UpdateCoinAtItemCancel";
inline constexpr const char* UPDATE_RUBY_AT_ITEM_CANCEL = "event_UpdateRubyAtItemCancel";
inline constexpr const char* UPDATE_EVENT_POINT = "event_UpdateEventPoint";
inline constexpr const char* UPDATE_FEST_POINT_RANKING = "event_UpdateFestPointRanking";
inline constexpr const char* UPDATE_FEST_RANKING = "event_UpdateFestRanking";
inline constexpr const char* UPDATE_FRIEND = "event_UpdateFriend";
inline constexpr const char* UPDATE_GACHA_INFO_BANNER = "event_UpdateGachaInfoBanner";
inline constexpr const char* UPDATE_GACHA_LINEUP = "event_UpdateGachaLineup";
inline constexpr const char* UPDATE_GACHA_WND_BANNER = "event_UpdateGachaWndBanner";
inline constexpr const char* UPDATE_GIFT_BOX = "event_UpdateGiftBox";
// The text has "Giftbox" where UPDATE_GIFT_BOX has "GiftBox". Names must match exactly, so use the
// constants rather than typed strings.
inline constexpr const char* UPDATE_GIFTBOX_PACK_STATE = "event_UpdateGiftboxPackState";
inline constexpr const char* UPDATE_ITEM = "event_UpdateItem";
inline constexpr const char* UPDATE_PACK_BADGE = "event_UpdatePackBadge";
// int: the gacha kind of the window's current machine.
inline constexpr const char* UPDATE_PICKUP = "event_UpdatePickup";
inline constexpr const char* UPDATE_PICTURE = "event_UpdatePicture";
inline constexpr const char* UPDATE_TITLE_ID = "event_UpdateTitleId";
inline constexpr const char* UPDATE_PROVIDER = "event_UpdateProvider";
inline constexpr const char* UPDATE_RANKING = "event_UpdateRanking";
inline constexpr const char* UPDATE_RUBY = "event_UpdateRuby";
inline constexpr const char* UPDATE_TIME = "event_UpdateTime";
inline constexpr const char* UPDATE_USER_NAME = "event_UpdateUserName";
inline constexpr const char* USE_BIGWAVE = "event_UseBigwave";
inline constexpr const char* USE_CLOVER = "event_UseClover";
// From here on the texts start in lower case after the prefix, so an event's text cannot be
// derived from its constant's name by one rule.
inline constexpr const char* DOJO_RANK_UP = "event_dojoRankUp";
inline constexpr const char* DOJO_RANK_UP_UPDATE = "event_dojoRankUpUpdate";
inline constexpr const char* GOTO_LOADING_GAMESTATE = "event_goto_loading_gamestate";
inline constexpr const char* INIT_TITLE_SCENE_STATE = "event_initTitleSceneState";

}  // namespace GameEvent
