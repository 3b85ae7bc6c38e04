/*
 * Ties each dialogue component's type name to the members that scene content may set by name. Each
 * Register call names one component type, and its Field calls pair a text key with a member
 * pointer. Nothing is read or assigned to a component here.
 */
#include "dialogue/DialogueComponentSettings.h"

#include "dialogue/CommonTip.h"
#include "dialogue/ConversationRecap.h"
#include "dialogue/DialogSystem.h"
#include "dialogue/ShowLiHui.h"
#include "dialogue/UIAnim.h"
#include "engine/content/ComponentRegistry.h"

void RegisterDialogueComponentSettings() {
    // The compiler checks the member pointers but not the text keys. Renaming a member leaves its
    // key as it was, and changing a key cuts it off from content written with the old one.
    engine::ComponentRegistry::Register<UIAnim>("UIAnim")
        .Field("FadeBg", &UIAnim::FadeBg)
        .Field("NormalBg", &UIAnim::NormalBg)
        .Field("titleImg", &UIAnim::titleImg)
        .Field("raycastMask", &UIAnim::raycastMask)
        .Field("titles", &UIAnim::titles)
        .Field("blinkBg", &UIAnim::blinkBg)
        .Field("disslove", &UIAnim::disslove);
    engine::ComponentRegistry::Register<CommonTip>("CommonTip")
        .Field("infoText", &CommonTip::infoText)
        .Field("confirmBtn", &CommonTip::confirmBtn)
        .Field("cancelBtn", &CommonTip::cancelBtn);
    engine::ComponentRegistry::Register<DialogSystem>("DialogSystem")
        .Field("textDefaultSpeed", &DialogSystem::textDefaultSpeed)
        .Field("DialogeChoose", &DialogSystem::DialogeChoose)
        .Field("dialogBtn", &DialogSystem::dialogBtn)
        .Field("allowShowDialoge", &DialogSystem::allowShowDialoge);
    // No fields are offered: Start finds the portrait image by its place below the object.
    engine::ComponentRegistry::Register<ShowLiHui>("ShowLiHui");
    engine::ComponentRegistry::Register<ConversationRecap>("ConversationRecap")
        .Field("openAndclose", &ConversationRecap::openAndclose)
        .Field("closeBtn", &ConversationRecap::closeBtn)
        .Field("cg", &ConversationRecap::cg)
        .Field("viewContent", &ConversationRecap::viewContent)
        .Field("ScrollView", &ConversationRecap::ScrollView)
        .Field("diaYZJ", &ConversationRecap::diaYZJ);
}
