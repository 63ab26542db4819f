// The map's vertical scroll view, the offset it opens at (where the player left it, or centred on the last
// played stage) and the eased scrolls to an area or a stage, during which taps are held off.
#include "Core/GameManager.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Core/ActionEase.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/ActionInterval.h"
#include "Engine/Core/Director.h"
#include "Map/MapWnd.h"
#include "UI/UIManager.h"
#include "Util/CommonUtil.h"

// Event maps have an offset of their own and the other kinds share one. Both lie in GameManager,
// not in the window, so the place is still known to the next window; setMapScrollOffset must
// choose in the same way.
engine::Vec2 MapWnd::getMapScrollOffset() {
    GameManager* manager = GameManager::getInstance();
    return GameData::getInstance()->isEventMap() ? manager->getEventMapScrollOffset()
                                                 : manager->getNormalMapScrollOffset();
}

void MapWnd::setMapScrollOffset(engine::Vec2 offset) {
    GameManager* manager = GameManager::getInstance();
    if (GameData::getInstance()->isEventMap()) {
        manager->setEventMapScrollOffset(offset);
    } else {
        manager->setNormalMapScrollOffset(offset);
    }
}

// The map's scroll view, on the menu layout's part where the layout has one and on the window otherwise.
engine::ScrollView* MapWnd::makeScrollView() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ScrollView* view = engine::ScrollView::create(visible);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setContentSize(visible);
    view->setDelegate(this);
    view->setTouchEnabled(true);
    view->setBounceable(false);
    view->setPosition(-UIManager::getCenter());
    // The view is handed out with touch off and paused; scrollMap resumes it before moving it.
    view->setTouchEnabled(false);
    view->pause();
    if (UiPart* layout = player_->getNullPartSprite(menuLayoutPartName)) {
        layout->addChild(view);
    } else {
        addChild(view);
    }
    return view;
}

// The stage's height on the map is its page's position plus that of the button's parent, and the
// offset brings it to half the visible height. With a visible height of 1000, a page at 2000 and a
// parent at 300, the offset is 500 - 2300 = -1800. A missing page or button adds 0.
engine::Vec2 MapWnd::getLastStageIdScrollOffset() {
    int stageId = getLastPlayedStageId();
    auto button = stageButtons.find(stageId);
    float y = 0;
    if (StageMast* mast = StageInfo::getInstance()->getStageMast(stageId)) {
        auto page = areaPages.find(mast->mapId);
        if (page != areaPages.end() && page->second->pagePlayer) y = page->second->pagePlayer->getPositionY();
    }
    if (button != stageButtons.end() && button->second->getParent()) y += button->second->getParent()->getPositionY();
    float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    return engine::Vec2(0, visibleHeight * 0.5f - y);
}

void MapWnd::adjustMapScrollOffset() {
    // The saved offset is kept when the creation code is 0 and the offset is not zero; otherwise
    // the map opens at the last played stage.
    if (getCreateCode() != 0 || getMapScrollOffset() == engine::Vec2()) {
        setMapScrollOffset(getLastStageIdScrollOffset());
    }
    if (!scrollView) return;
    scrollView->setContentOffset(getMapScrollOffset(), false);
    // The view may settle on another offset than the one asked for, so what it reports is what
    // gets stored.
    setMapScrollOffset(scrollView->getContentOffset());
}

void MapWnd::scrollMap(int mapId, Callback callback, float ratio) {
    if (!scrollView) return;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float pageY = mapId == -1 ? 0 : getMapPosition(mapId);
    float pageHeight = mapId == -1 ? 0 : getMapSize(mapId).height;
    engine::Vec2 target(scrollView->getContentOffset().x,
                        maprules::scrollTargetY(mapId, ratio, mapCount, pageY, pageHeight, UIManager::getCenterY(),
                                                visible.height, mapSize.height));
    // The earlier state is put back afterwards, so a scroll inside a longer sequence that holds
    // taps off does not allow them too soon.
    bool wasTapable = isTapable();
    setTapable(false);
    scrollView->resume();
    scrollView->clearScrollDistance();
    engine::RefPtr<MapWnd> self(this);
    // The move takes 20 frames and is followed by a half-second rest before taps and callback; the
    // reference held by the last action keeps the window alive until then.
    auto* move = engine::EaseInOut::create(engine::MoveTo::create(CommonUtil::FrameToSec(20), target), 5.0f);
    auto* sequence =
        engine::Sequence::create(move, engine::DelayTime::create(0.5f),
                                 engine::CallFunc::create([self, wasTapable, callback = std::move(callback)] {
                                     self->setTapable(wasTapable);
                                     if (callback) callback();
                                 }));
    scrollView->setContentOffsetWithAction(sequence);
}

void MapWnd::scrollMap(int mapId, int stageId, Callback callback) {
    float ratio = 0;
    if (stageId != -1) {
        std::vector<StageMast*> list = GameData::getInstance()->isEventMap()
                                           ? GameManager::getInstance()->getEventStageInfo()->getStageMastList(mapId)
                                           : StageInfo::getInstance()->getStageMastList(mapId);
        // The entries are compared by pointer, so the stage must come from the same table as the
        // list; hence the second lookup for event maps. A stage that is not found leaves index at
        // the list's size.
        StageMast* mast = StageInfo::getInstance()->getStageMast(stageId);
        if (GameData::getInstance()->isEventMap()) {
            mast = GameManager::getInstance()->getEventStageInfo()->getStageMast(stageId);
        }
        size_t index = list.size();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == mast) {
                index = i;
                break;
            }
        }
        ratio = maprules::stageScrollRatio(int(index), int(list.size()));
    }
    scrollMap(mapId, std::move(callback), ratio);
}
