/*
 * Ties the names of components and their scene settings to C++ types and members in the
 * ComponentRegistry. RegisterItemsComponentSettings is the entry point: it registers the inventory
 * components itself, then calls three helpers for the tap items, DropItem and DragObj. A type
 * derived from InteractableItemBase names it through Base rather than listing the shared fields
 * again, and enum names are registered ahead of the component that follows them. The strings are
 * spelled exactly like the members, odd spellings included.
 */
#include "items/ItemsComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/EnumNames.h"
#include "items/DragObj.h"
#include "items/DropItem.h"
#include "items/InteractableCallBack.h"
#include "items/InteractableDialogue.h"
#include "items/InteractableItemBase.h"
#include "items/InteractableRotate.h"
#include "items/InteractableShowAndHide.h"
#include "items/InteractableShowAndHideBox.h"
#include "items/InteractableTip.h"
#include "items/LeftPeople.h"
#include "items/PickItem.h"
#include "items/RightPeople.h"
#include "items/SwapItem.h"
#include "items/SwapItemComponent.h"
#include "items/UIItem.h"
#include "items/UIItemInfo.h"
#include "items/UIPlayerItemsListCtrl.h"

namespace {

// Registers InteractableItemBase first, then the types that build on it. Of those that follow,
// SwapItemComponent alone names no Base.
void RegisterInteractables() {
    using engine::ComponentRegistry;
    // These are the shared tap settings: sound, dialogue and tip. A setting meant for all tap
    // items belongs here, not in the derived entries.
    ComponentRegistry::Register<InteractableItemBase>("InteractableItemBase")
        .Field("isAddAudio", &InteractableItemBase::isAddAudio)
        .Field("audioSource", &InteractableItemBase::audioSource)
        .Field("audioName", &InteractableItemBase::audioName)
        .Field("isAdddialogue", &InteractableItemBase::isAdddialogue)
        .Field("dialogue", &InteractableItemBase::dialogue)
        .Field("loop", &InteractableItemBase::loop)
        .Field("isClickTip", &InteractableItemBase::isClickTip)
        .Field("TipInfo", &InteractableItemBase::TipInfo);
    ComponentRegistry::Register<InteractableCallBack>("InteractableCallBack")
        .Base<InteractableItemBase>()
        .Field("isWaitDialog", &InteractableCallBack::isWaitDialog);
    ComponentRegistry::Register<InteractableDialogue>("InteractableDialogue")
        .Base<InteractableItemBase>()
        .Field("DialogueID", &InteractableDialogue::DialogueID);
    // Each name stands for an enum value, so the text "XZ" means RotateType::XZ. A new RotateType
    // value needs its own pair here to be usable by name.
    engine::EnumNames::Register<RotateType>({{"X", RotateType::X},
                                             {"Y", RotateType::Y},
                                             {"Z", RotateType::Z},
                                             {"XY", RotateType::XY},
                                             {"XZ", RotateType::XZ},
                                             {"YZ", RotateType::YZ},
                                             {"XYZ", RotateType::XYZ}});
    ComponentRegistry::Register<InteractableRotate>("InteractableRotate")
        .Base<InteractableItemBase>()
        .Field("isAnticlockwise", &InteractableRotate::isAnticlockwise)
        .Field("Type", &InteractableRotate::Type)
        .Field("rotateAngleOnce", &InteractableRotate::rotateAngleOnce)
        .Field("rotateTime", &InteractableRotate::rotateTime)
        .Field("clickInterval", &InteractableRotate::clickInterval);
    // Lists what the scene sets; data, hasData and OnChanged are run-time state, filled by taps
    // and LoadData, and stay out.
    ComponentRegistry::Register<InteractableShowAndHide>("InteractableShowAndHide")
        .Base<InteractableItemBase>()
        .Field("wite", &InteractableShowAndHide::wite)
        .Field("afterDiaID", &InteractableShowAndHide::afterDiaID)
        .Field("ShowObj", &InteractableShowAndHide::ShowObj)
        .Field("HideObj", &InteractableShowAndHide::HideObj)
        .Field("IsSaveData", &InteractableShowAndHide::IsSaveData)
        .Field("isClosed", &InteractableShowAndHide::isClosed);
    // ShowObj and HideObj have the same names as in the entry above, but bind to this class's own
    // members. Both switches write IsSaveData with a capital, while SwapItem, PickItem and
    // DropItem use isSaveData, so a name copied between entries needs its case checked.
    ComponentRegistry::Register<InteractableShowAndHideBox>("InteractableShowAndHideBox")
        .Base<InteractableItemBase>()
        .Field("ShowObj", &InteractableShowAndHideBox::ShowObj)
        .Field("HideObj", &InteractableShowAndHideBox::HideObj)
        .Field("IsSaveData", &InteractableShowAndHideBox::IsSaveData);
    // canSwap is the one field here given a setter, SetCanSwap, besides its member pointer; the
    // others are bound as plain members.
    ComponentRegistry::Register<SwapItem>("SwapItem")
        .Base<InteractableItemBase>()
        .Field("haveOpenItem", &SwapItem::haveOpenItem)
        .Field("openItemComponents", &SwapItem::openItemComponents)
        .Field("PickItems", &SwapItem::PickItems)
        .Field("haveCloseItem", &SwapItem::haveCloseItem)
        .Field("closeItemComponents", &SwapItem::closeItemComponents)
        .Field("Disposable", &SwapItem::Disposable)
        .Field("isSaveData", &SwapItem::isSaveData)
        .Field("canSwap", &SwapItem::canSwap, &SwapItem::SetCanSwap);
    // Registered by name alone, with no scene settings.
    ComponentRegistry::Register<SwapItemComponent>("SwapItemComponent");
    // The sole TipType value; its name goes in before the component whose tipType field uses it.
    engine::EnumNames::Register<TipType>({{"Info", TipType::Info}});
    ComponentRegistry::Register<InteractableTip>("InteractableTip")
        .Base<InteractableItemBase>()
        .Field("tipType", &InteractableTip::tipType)
        .Field("tipInfo", &InteractableTip::tipInfo);
    // isPicked, itemData and OnPickUp stay out, being state of play rather than scene settings.
    // canPick is listed although play changes it: the scene gives its starting value, and a stored
    // record replaces it in PickItem::LoadData.
    ComponentRegistry::Register<PickItem>("PickItem")
        .Base<InteractableItemBase>()
        .Field("ID", &PickItem::ID)
        .Field("isSaveData", &PickItem::isSaveData)
        .Field("wite", &PickItem::wite)
        .Field("isHaveExtraItem", &PickItem::isHaveExtraItem)
        .Field("extraItems", &PickItem::extraItems)
        .Field("canPick", &PickItem::canPick)
        .Field("isShowSomething", &PickItem::isShowSomething)
        .Field("showObjList", &PickItem::showObjList)
        .Field("isHideSomething", &PickItem::isHideSomething)
        .Field("hideObjList", &PickItem::hideObjList)
        .Field("unlockTipID", &PickItem::unlockTipID);
    // The two statues have no fields of their own: what sets them apart is the constant kVoice in
    // each class, not the scene.
    ComponentRegistry::Register<LeftPeople>("LeftPeople").Base<InteractableItemBase>();
    ComponentRegistry::Register<RightPeople>("RightPeople").Base<InteractableItemBase>();
}

// DropItem lives in the namespace Game::ClickItem, and the using line keeps the member pointers
// short. The registered name is plain "DropItem", without the namespace.
void RegisterDropItem() {
    using Game::ClickItem::DropItem;
    engine::ComponentRegistry::Register<DropItem>("DropItem")
        .Base<InteractableItemBase>()
        .Field("targetsID", &DropItem::targetsID)
        .Field("awardID", &DropItem::awardID)
        .Field("stringID", &DropItem::stringID)
        .Field("isSaveData", &DropItem::isSaveData)
        .Field("isShowSomething", &DropItem::isShowSomething)
        .Field("showObjList", &DropItem::showObjList)
        .Field("isShowOneByOne", &DropItem::isShowOneByOne)
        .Field("isHaveShowTime", &DropItem::isHaveShowTime)
        .Field("showTimer", &DropItem::showTimer)
        .Field("isHideSomething", &DropItem::isHideSomething)
        .Field("hideObjList", &DropItem::hideObjList)
        .Field("isHaveHideTime", &DropItem::isHaveHideTime)
        .Field("hideTimer", &DropItem::hideTimer)
        .Field("isHoldBack", &DropItem::isHoldBack)
        .Field("canDrop", &DropItem::canDrop)
        .Field("isAsEnter", &DropItem::isAsEnter)
        .Field("unlockTipID", &DropItem::unlockTipID);
}

// DragObj names no Base, so the tap settings of InteractableItemBase are not part of its entry.
void RegisterDragObj() {
    engine::EnumNames::Register<DragType>(
        {{"Free", DragType::Free}, {"Horizontal", DragType::Horizontal}, {"Vertical", DragType::Vertical}});
    engine::ComponentRegistry::Register<DragObj>("DragObj")
        .Field("XRange", &DragObj::XRange)
        .Field("YRange", &DragObj::YRange)
        .Field("audioname", &DragObj::audioname)
        .Field("canDrag", &DragObj::canDrag)
        .Field("isBack", &DragObj::isBack)
        .Field("dragType", &DragObj::dragType)
        .Field("isSave", &DragObj::isSave);
}

}  // namespace

// Has to run before a scene that names these components is read, since the registry does not know
// the names until then.
void RegisterItemsComponentSettings() {
    engine::ComponentRegistry::Register<UIItem>("UIItem")
        .Field("canvasGroup", &UIItem::canvasGroup)
        .Field("canDrag", &UIItem::canDrag)
        .Field("itemImg", &UIItem::itemImg);
    engine::ComponentRegistry::Register<UIPlayerItemsListCtrl>("UIPlayerItemsListCtrl")
        .Field("canvasGroup", &UIPlayerItemsListCtrl::canvasGroup)
        .Field("uiItemTemplate", &UIPlayerItemsListCtrl::uiItemTemplate)
        .Field("trail", &UIPlayerItemsListCtrl::trail)
        .Field("trailParent", &UIPlayerItemsListCtrl::trailParent)
        .Field("isShow", &UIPlayerItemsListCtrl::isShow);
    engine::ComponentRegistry::Register<UIItemInfo>("UIItemInfo");
    RegisterInteractables();
    RegisterDropItem();
    RegisterDragObj();
}
