/*
 * Ties the names used in content files to the engine's components: each component type gets a
 * name, and each of its settings a name with a getter and a setter. Enum values get their text
 * names first, then the components follow in groups. Settings shared by several types are
 * registered once on a base type, which the derived types take over through Base, and each base is
 * registered before the first type that names it. The order of the settings matters where one
 * limits another, such as a slider's range and its value. The strings are what files contain, so
 * changing one changes the format, while renaming a C++ method does not.
 */
#include "engine/content/EngineComponentSettings.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/EnumNames.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

namespace {

// C++ offers no names for enumerators at run time, so each pair is written by hand. Renaming an
// enumerator leaves its text as it was, and the compiler does not notice an enumerator that has no
// pair here.
void RegisterEnums() {
    // The names put the row before the column, so the bottom right corner is "LowerRight", not
    // "RightLower".
    EnumNames::Register<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                     {"UpperCenter", TextAnchor::UpperCenter},
                                     {"UpperRight", TextAnchor::UpperRight},
                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                     {"MiddleRight", TextAnchor::MiddleRight},
                                     {"LowerLeft", TextAnchor::LowerLeft},
                                     {"LowerCenter", TextAnchor::LowerCenter},
                                     {"LowerRight", TextAnchor::LowerRight}});
    EnumNames::Register<Canvas::RenderMode>({{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                                             {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
                                             {"WorldSpace", Canvas::RenderMode::WorldSpace}});
    EnumNames::Register<CanvasScaler::ScaleMode>({{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                                  {"ScaleWithScreenSize",
                                                   CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    // These are the values of the image's "imageType" setting, which is not called "type" in
    // files.
    EnumNames::Register<Image::Type>({{"Simple", Image::Type::Simple},
                                      {"Sliced", Image::Type::Sliced},
                                      {"Tiled", Image::Type::Tiled},
                                      {"Filled", Image::Type::Filled}});
    EnumNames::Register<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                            {"Vertical", Image::FillMethod::Vertical},
                                            {"Radial90", Image::FillMethod::Radial90},
                                            {"Radial180", Image::FillMethod::Radial180},
                                            {"Radial360", Image::FillMethod::Radial360}});
    // Registered once for Selectable, this serves the controls built on it as well: Button,
    // Toggle, Slider, Dropdown and InputField.
    EnumNames::Register<Selectable::Transition>({{"None", Selectable::Transition::None},
                                                 {"ColorTint", Selectable::Transition::ColorTint},
                                                 {"SpriteSwap", Selectable::Transition::SpriteSwap}});
    EnumNames::Register<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                            {"RightToLeft", Slider::Direction::RightToLeft},
                                            {"BottomToTop", Slider::Direction::BottomToTop},
                                            {"TopToBottom", Slider::Direction::TopToBottom}});
    EnumNames::Register<ScrollRect::MovementType>({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                   {"Elastic", ScrollRect::MovementType::Elastic},
                                                   {"Clamped", ScrollRect::MovementType::Clamped}});
    // Unlike most enums here this one is not nested in its component; it belongs to the "bodyType"
    // setting of Rigidbody2D.
    EnumNames::Register<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                          {"Kinematic", RigidbodyType2D::Kinematic},
                                          {"Static", RigidbodyType2D::Static}});
    // One set of names serves both axes of the fitter, "horizontalFit" and "verticalFit".
    EnumNames::Register<ContentSizeFitter::FitMode>({{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                     {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
}

void RegisterRender() {
    // The type of a setting is nowhere written out: it follows from the getter and setter passed
    // to Field, so changing the type of an accessor also changes what a file has to hold.
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Field("rect", &Camera::rect, &Camera::SetRect)
        .Field("depth", &Camera::depth, &Camera::SetDepth)
        .Field("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
    // These settings are shared by the sprite, mesh, line and trail renderers below. "material" is
    // bound to the shared material accessors, so the name in the file differs from the one in the
    // code. The sorting layer can be given by name or by ID, and both settings act on the same
    // renderer.
    ComponentRegistry::Register<Renderer>("Renderer")
        .Field("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName)
        .Field("sortingLayerID", &Renderer::sortingLayerID, &Renderer::SetSortingLayerID)
        .Field("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder)
        .Field("material", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial);
    // With the five settings taken over from Renderer, a sprite renderer has nine.
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
        .Field("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Field("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
        .Field("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Base<Renderer>()
        .Field("bounds", &MeshRenderer::bounds, &MeshRenderer::SetBounds);
    // The points go through a lambda that fixes the value type as a vector of Vector3, whatever
    // parameter SetPositions itself declares.
    ComponentRegistry::Register<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Field("positions", &LineRenderer::positions,
               [](LineRenderer& line, const std::vector<Vector3>& points) { line.SetPositions(points); })
        .Field("startWidth", &LineRenderer::startWidth, &LineRenderer::SetStartWidth)
        .Field("endWidth", &LineRenderer::endWidth, &LineRenderer::SetEndWidth)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace);
    // Has the same two width settings as the line renderer but no "positions": a file cannot give
    // a trail its points.
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer")
        .Base<Renderer>()
        .Field("time", &TrailRenderer::time, &TrailRenderer::SetTime)
        .Field("startWidth", &TrailRenderer::startWidth, &TrailRenderer::SetStartWidth)
        .Field("endWidth", &TrailRenderer::endWidth, &TrailRenderer::SetEndWidth);
    // Not based on Renderer here, so "sortingOrder", "material" and the other shared renderer
    // settings are not among its settings.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration)
        .Field("startLifetime", &ParticleSystem::startLifetime, &ParticleSystem::SetStartLifetime)
        .Field("loop", &ParticleSystem::loop, &ParticleSystem::SetLoop)
        .Field("prewarm", &ParticleSystem::prewarm, &ParticleSystem::SetPrewarm)
        .Field("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::SetPlayOnAwake);
}

void RegisterCanvas() {
    // A canvas is not based on Renderer and so lists its sorting settings itself. Its layer is
    // given by name alone; there is no "sortingLayerID" as renderers have.
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Field("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera)
        .Field("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
        .Field("sortingLayerName", &Canvas::sortingLayerName, &Canvas::SetSortingLayerName)
        .Field("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting);
    // The settings are registered whatever the scale mode is: nothing here ties "scaleFactor" or
    // "referenceResolution" to one value of "uiScaleMode".
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor);
    // "interactable" is also a setting of Selectable. The two do not clash, because setting names
    // belong to the component they are registered on.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
    // Has no settings, but still has to be registered: the name is what lets a file put this
    // component on an object.
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
}

void RegisterGraphics() {
    // The base of Image, RawImage and Text below. A setting added here appears on all three.
    ComponentRegistry::Register<Graphic>("Graphic")
        .Field("color", &Graphic::color, &Graphic::SetColor)
        .Field("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .Field("material", &Graphic::material, &Graphic::SetMaterial);
    // "type" names the component in a file, so the image's type is "imageType". The fill method
    // comes before the origin, whose range depends on it.
    ComponentRegistry::Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite, &Image::SetSprite)
        .Field("imageType", &Image::type, &Image::SetType)
        .Field("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Field("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Field("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Field("useSpriteMesh", &Image::useSpriteMesh, &Image::SetUseSpriteMesh);
    // Takes a texture where Image takes a sprite, and none of the image type or fill settings
    // apply to it.
    ComponentRegistry::Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("texture", &RawImage::texture, &RawImage::SetTexture)
        .Field("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
    // Colour, raycast target and material come from Graphic, which makes nine settings with the
    // six listed here.
    ComponentRegistry::Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text, &Text::SetText)
        .Field("font", &Text::font, &Text::SetFont)
        .Field("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Field("alignment", &Text::alignment, &Text::SetAlignment)
        .Field("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Field("richText", &Text::richText, &Text::SetRichText);
    // Text outside the Graphic family: it has neither Graphic nor Renderer as its base, so colour
    // and sorting are listed again here, and there is no "material" or "raycastTarget". Its
    // placement setting is called "anchor", where Text has "alignment".
    ComponentRegistry::Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text, &TextMesh::SetText)
        .Field("font", &TextMesh::font, &TextMesh::SetFont)
        .Field("color", &TextMesh::color, &TextMesh::SetColor)
        .Field("fontSize", &TextMesh::fontSize, &TextMesh::SetFontSize)
        .Field("characterSize", &TextMesh::characterSize, &TextMesh::SetCharacterSize)
        .Field("anchor", &TextMesh::anchor, &TextMesh::SetAnchor)
        .Field("sortingLayerName", &TextMesh::sortingLayerName, &TextMesh::SetSortingLayerName)
        .Field("sortingLayerID", &TextMesh::sortingLayerID, &TextMesh::SetSortingLayerID)
        .Field("sortingOrder", &TextMesh::sortingOrder, &TextMesh::SetSortingOrder);
}

// A control's state colours are flat settings ("pressedColor": [r, g, b, a]) of its colour block.
template <class V>
auto ColorsGetter(V Selectable::ColorBlock::*member) {
    // Called with &ColorBlock::pressedColor, this gives a getter that reads
    // control.colors().pressedColor. The lambda returns a copy, so nothing refers to the block
    // after the call. V is deduced from the member, which lets one helper serve the colours as
    // well as "colorMultiplier" and "fadeDuration".
    return [member](const Selectable& control) { return control.colors().*member; };
}

// Selectable takes its colours as a whole block, so one member is changed by reading the block,
// replacing the member and writing the block back. Setting "pressedColor" and then "fadeDuration"
// therefore keeps both, along with the values that the file does not mention.
template <class V>
auto ColorsSetter(V Selectable::ColorBlock::*member) {
    return [member](Selectable& control, V value) {
        // This has to be a copy: the change reaches the control through SetColors, which runs once
        // for each colour setting in the file.
        Selectable::ColorBlock colors = control.colors();
        colors.*member = value;
        control.SetColors(colors);
    };
}

// The pictures of the sprite-swap transition are flat settings ("pressedSprite": "UI/ButtonPressed").
auto SpritesGetter(Ref<Sprite> Selectable::SpriteState::*member) {
    // The state holds a Ref<Sprite>, while the setter below takes a plain Sprite*. Unwrapping the
    // Ref here gives both sides of the setting the same type.
    return [member](const Selectable& control) -> Sprite* { return (control.spriteState().*member).get(); };
}

// Works like ColorsSetter, on the sprite block: the other two sprites are read from the control
// and written back unchanged, so the three settings can come in any order.
auto SpritesSetter(Ref<Sprite> Selectable::SpriteState::*member) {
    return [member](Selectable& control, Sprite* value) {
        Selectable::SpriteState sprites = control.spriteState();
        sprites.*member = value;
        control.SetSpriteState(sprites);
    };
}

// Values are set without notifying: a control read from a file has no listeners yet, and a
// listener added in Awake must not hear the initial value.
void RegisterControls() {
    // The twelve settings here are shared by the five controls that name Selectable as their base.
    // The colour and sprite settings are flat in the file but end up in two blocks of the control,
    // which is why they need the helpers above instead of plain accessors.
    ComponentRegistry::Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("transition", &Selectable::transition, &Selectable::SetTransition)
        .Field("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
        .Field("normalColor", ColorsGetter(&Selectable::ColorBlock::normalColor),
               ColorsSetter(&Selectable::ColorBlock::normalColor))
        .Field("highlightedColor", ColorsGetter(&Selectable::ColorBlock::highlightedColor),
               ColorsSetter(&Selectable::ColorBlock::highlightedColor))
        .Field("pressedColor", ColorsGetter(&Selectable::ColorBlock::pressedColor),
               ColorsSetter(&Selectable::ColorBlock::pressedColor))
        .Field("disabledColor", ColorsGetter(&Selectable::ColorBlock::disabledColor),
               ColorsSetter(&Selectable::ColorBlock::disabledColor))
        .Field("colorMultiplier", ColorsGetter(&Selectable::ColorBlock::colorMultiplier),
               ColorsSetter(&Selectable::ColorBlock::colorMultiplier))
        .Field("fadeDuration", ColorsGetter(&Selectable::ColorBlock::fadeDuration),
               ColorsSetter(&Selectable::ColorBlock::fadeDuration))
        .Field("highlightedSprite", SpritesGetter(&Selectable::SpriteState::highlightedSprite),
               SpritesSetter(&Selectable::SpriteState::highlightedSprite))
        .Field("pressedSprite", SpritesGetter(&Selectable::SpriteState::pressedSprite),
               SpritesSetter(&Selectable::SpriteState::pressedSprite))
        .Field("disabledSprite", SpritesGetter(&Selectable::SpriteState::disabledSprite),
               SpritesSetter(&Selectable::SpriteState::disabledSprite));
    // Adds nothing to the Selectable settings; what a click does is not a setting and has to be
    // connected in code.
    ComponentRegistry::Register<Button>("Button").Base<Selectable>();
    // The graphic comes before the state, so that, taken in this order, the toggle already knows
    // its graphic when "isOn" is set.
    ComponentRegistry::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("graphic", &Toggle::graphic, &Toggle::SetGraphic)
        .Field("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    // The limits and "wholeNumbers" come before "value", for the same reason as the image's fill
    // method comes before its origin. With "minValue" 0, "maxValue" 10 and "value" 7, the 7 meets
    // its own range and not the one the slider started with.
    ComponentRegistry::Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Field("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Field("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("direction", &Slider::direction, &Slider::SetDirection)
        .Field("fillRect", &Slider::fillRect, &Slider::SetFillRect)
        .Field("handleRect", &Slider::handleRect, &Slider::SetHandleRect);
    // The options come before "value", which selects one of them. The last three settings share
    // one setter that takes all three parts, so each passes its new part with the other two read
    // back from the control. From an empty dropdown the calls are (list, null, null), (list, item,
    // null) and (list, item, text). SetListTemplate thus has to accept an incomplete set, and no
    // order of the three loses a part.
    ComponentRegistry::Register<Dropdown>("Dropdown")
        .Base<Selectable>()
        .Field("options", &Dropdown::options, &Dropdown::SetOptions)
        .Field("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify)
        .Field("captionText", &Dropdown::captionText, &Dropdown::SetCaptionText)
        .Field("template", &Dropdown::listTemplate,
               [](Dropdown& d, RectTransform* list) { d.SetListTemplate(list, d.item(), d.itemText()); })
        .Field("item", &Dropdown::item,
               [](Dropdown& d, Selectable* item) { d.SetListTemplate(d.listTemplate(), item, d.itemText()); })
        .Field("itemText", &Dropdown::itemText,
               [](Dropdown& d, Text* text) { d.SetListTemplate(d.listTemplate(), d.item(), text); });
    // The character limit comes before the text, so that the initial text is set with the limit of
    // the file already in place.
    ComponentRegistry::Register<InputField>("InputField")
        .Base<Selectable>()
        .Field("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Field("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Field("textComponent", &InputField::textComponent, &InputField::SetTextComponent)
        .Field("placeholder", &InputField::placeholder, &InputField::SetPlaceholder);
    // Registered among the controls but not based on Selectable, so it has no "interactable",
    // transition or state colours.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content, &ScrollRect::SetContent)
        .Field("viewport", &ScrollRect::viewport, &ScrollRect::SetViewport)
        .Field("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
        .Field("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
        .Field("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType)
        .Field("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
        .Field("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::SetDecelerationRate);
}

void RegisterLayout() {
    // Padding is written [left, right, top, bottom].
    ComponentRegistry::Register<LayoutGroup>("LayoutGroup")
        .Field(
            "padding",
            [](const LayoutGroup& g) {
                // The getter has to use the same order as the setter below, or a value read and
                // written back would swap its sides.
                const Padding& p = g.padding();
                return Vector4(p.left, p.right, p.top, p.bottom);
            },
            [](LayoutGroup& g, const Vector4& p) {
                // The letters do not stand for axes here: y is the right side and z the top. [10,
                // 20, 5, 15] gives left 10, right 20, top 5 and bottom 15. The braces fill Padding
                // by position, so this relies on its members being declared in that order.
                g.SetPadding(Padding{p.x, p.y, p.z, p.w});
            })
        .Field("spacing", &LayoutGroup::spacing, &LayoutGroup::SetSpacing)
        .Field("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment)
        .Field("childControlWidth", &LayoutGroup::childControlWidth, &LayoutGroup::SetChildControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight, &LayoutGroup::SetChildControlHeight)
        .Field("reverseArrangement", &LayoutGroup::reverseArrangement, &LayoutGroup::SetReverseArrangement);
    // The direction of a layout is chosen by the component type and is not a setting, so this type
    // and the vertical one add nothing to LayoutGroup.
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LayoutGroup>();
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LayoutGroup>();
    // The axes are set apart from each other, so a file can fit the height to the content and
    // leave the width "Unconstrained".
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
}

void RegisterMedia() {
    // A file may leave out "controller" as far as this registration goes; ContentCheck reports an
    // animator that has none.
    ComponentRegistry::Register<Animator>("Animator")
        .Field("controller", &Animator::controller, &Animator::SetController)
        .Field("speed", &Animator::speed, &Animator::SetSpeed);
    // The clip is the first setting and "playOnAwake" the last, so that, taken in this order, the
    // source is fully set up before it is told whether to start by itself.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Field("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Field("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Field("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Field("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Field("priority", &AudioSource::priority, &AudioSource::SetPriority)
        .Field("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend)
        .Field("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake);
    // Looping is called "isLooping" here, while AudioSource and ParticleSystem call it "loop";
    // files have to use the name of the component at hand.
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer")
        .Field("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
        .Field("playOnAwake", &VideoPlayer::playOnAwake, &VideoPlayer::SetPlayOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping, &VideoPlayer::SetLooping)
        .Field("targetTexture", &VideoPlayer::targetTexture, &VideoPlayer::SetTargetTexture);
}

void RegisterPhysics() {
    // The base of the four collider shapes below. Among these registrations it is the only one
    // that lists "enabled".
    ComponentRegistry::Register<Collider2D>("Collider2D")
        .Field("enabled", &Collider2D::enabled, &Collider2D::SetEnabled)
        .Field("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Field("offset", &Collider2D::offset, &Collider2D::SetOffset)
        .Field("friction", &Collider2D::friction, &Collider2D::SetFriction)
        .Field("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
    // Adds its shape to the five settings of Collider2D. "edgeRadius" is not in the base because
    // only the box and the edge collider have it.
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Base<Collider2D>()
        .Field("size", &BoxCollider2D::size, &BoxCollider2D::SetSize)
        .Field("edgeRadius", &BoxCollider2D::edgeRadius, &BoxCollider2D::SetEdgeRadius);
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Base<Collider2D>()
        .Field("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
    // "paths" is a list of outlines, each of them a list of points. A single triangle is therefore
    // a list that holds one list of three points; the outer list is needed even for one outline.
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Base<Collider2D>()
        .Field("paths", &PolygonCollider2D::paths,
               [](PolygonCollider2D& polygon, const std::vector<std::vector<Vector2>>& paths) {
                   // All outlines are handed over in one call, not added one by one.
                   polygon.SetPaths(paths);
               });
    // An edge is one line of points, so "points" is a plain list without the outer level that the
    // polygon's "paths" has.
    ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D")
        .Base<Collider2D>()
        .Field("points", &EdgeCollider2D::points,
               [](EdgeCollider2D& edge, const std::vector<Vector2>& points) { edge.SetPoints(points); })
        .Field("edgeRadius", &EdgeCollider2D::edgeRadius, &EdgeCollider2D::SetEdgeRadius);
    // The body type comes first and the starting velocities last, so that, taken in this order,
    // motion is set on a body whose type, mass and drag are already those of the file.
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Field("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated)
        .Field("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Field("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Field("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::SetLinearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Field("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity);
}

}  // namespace

// Has to run before content is read, since a component that is not registered cannot be found by
// its name. The enums go first, so their names are known before any setting that uses them is
// registered. The groups after them do not name each other's types as a base, and within a group
// the base comes before its derived types.
void RegisterEngineComponentSettings() {
    RegisterEnums();
    RegisterRender();
    RegisterCanvas();
    RegisterGraphics();
    RegisterControls();
    RegisterLayout();
    RegisterMedia();
    RegisterPhysics();
}

}  // namespace engine
