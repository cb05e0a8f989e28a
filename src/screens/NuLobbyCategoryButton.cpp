/*
 * Shows one category in the lobby: its title, icon, progress, favourite mark and bingo badge. Init
 * comes first, as it stores the manager and category that the other methods use, and lays out the
 * title once. UpdateState can then run as often as needed to bring the bar, background and
 * favourite mark in line with the stored progression, and UpdateBingoBadge does the same for the
 * badge. A tap goes to the lobby manager with the category and its normal background.
 */
#include "screens/NuLobbyCategoryButton.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Screens::NuLobbyScreen {

namespace {

Platform::Text* TextOf(Platform::GameObject* o) { return o ? o->GetComponent<Platform::Text>() : nullptr; }
Platform::RectTransform* RectOf(Platform::GameObject* o) { return o ? o->GetComponent<Platform::RectTransform>() : nullptr; }

// Puts a text in its label and sizes the label to the text; answers the size.
Platform::Vec2 SetSized(Platform::Text& text, const std::string& value) {
  text.text = value;
  auto* rt = RectOf(&text.gameObject());
  // The new width is applied before the height is asked for, so the height is measured with the
  // label at its final width.
  const float width = text.PreferredWidth();
  if (rt) rt->SetSizeDelta({width, rt->sizeDelta.y});
  const float height = text.PreferredHeight();
  if (rt) rt->SetSizeDelta({width, height});
  return {width, height};
}

void SetUniformScale(Platform::GameObject& o, float s) { o.transform().localScale = {s, s, 1}; }

}  // namespace

// Paths are relative to the Elements child, which Init scales as a whole: "ProgressBar/Mask" means
// "Elements/ProgressBar/Mask".
Platform::GameObject* CategoryButton::Part(const char* path) const {
  return gameObject().FindChild(std::string("Elements/") + path);
}

// Accepts a missing part, and leaves the object alone when it is already in the wanted state, so
// frequent refreshes cause no needless activation.
void CategoryButton::SetShown(Platform::GameObject* object, bool isShown) {
  if (object && object->activeSelf() != isShown) object->SetActive(isShown);
}

void CategoryButton::Init(NuLobbyScreenManager* manager, const Content::CategoryDef* def, const std::string& bgKey,
                          float elementsScale) {
  // The definition is kept by pointer and read again on a tap, so it must outlive the button. Init
  // is meant to run once per object, because SetTitle destroys one of the two title layouts.
  nuLobbyScreenManager = manager;
  categoryDef = def;
  key = def->key;
  title = def->title;
  isSubsCategory = def->isSubsCategory;
  itemType = def->itemType;
  // Kept as the normal background, which UpdateState puts back whenever the reset one does not
  // apply.
  bgSprite = manager->GetCategoryButtonBGSpriteOrDefault(bgKey);
  if (auto* bg = gameObject().GetComponent<Platform::Image>()) bg->sprite = bgSprite;
  SetShown(Part("SubCorners"), bgKey == Core::Constants::NULOBBY_CATEGORY_BUTTON_BG_KEY_SUB);
  SetShown(Part("Lock"), false);
  if (auto* o = Part("Icon"))
    if (auto* icon = o->GetComponent<Platform::Image>()) {
      Content::AssetsManager& assets = *manager->assetsManager;
      Platform::SpritePtr sprite;
      // Emoji categories prefer their lobby icon; when there is none, the common category icon is
      // used as for other types.
      if (itemType == Core::Constants::CategoryItemType::EMOJIS) sprite = assets.GetCategoryIconLobbySprite(key);
      icon->sprite = sprite ? sprite : assets.GetCategoryIconSprite(key);
    }
  SetTitle();
  if (auto* elements = gameObject().FindChild("Elements")) SetUniformScale(*elements, elementsScale);
  if (auto* button = gameObject().GetComponent<Platform::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void CategoryButton::SetTitle() {
  const std::string upper = Platform::Utf8::ToUpperInvariant(title);
  std::vector<std::string> words;
  // Splits at spaces, and repeated spaces give no empty words. At the last word find answers npos,
  // min turns that into the length, and start then passes the end and stops the loop. An empty
  // title leaves words empty.
  for (size_t start = 0; start <= upper.size();) {
    const size_t end = std::min(upper.find(' ', start), upper.size());
    if (end > start) words.push_back(upper.substr(start, end - start));
    start = end + 1;
  }
  Platform::GameObject* oneLine = Part("OneLineTitle");
  Platform::GameObject* twoLine = Part("TwoLineTitle");
  Platform::Text* oneText = TextOf(oneLine ? oneLine->FindChild("Text") : nullptr);
  if (!oneText) return;
  const float width = SetSized(*oneText, upper).x;
  bool isOneLine = true;
  if (width > TITLE_MAX_WIDTH) {
    // With nothing to split, the line is shrunk to fit: a word one and a half times the maximum
    // width gets scale 2/3. Zero words also land here, which keeps words[0] below from being read
    // on an empty list.
    if (words.size() <= 1) {
      SetUniformScale(oneText->gameObject(), TITLE_MAX_WIDTH / width);
    } else if (twoLine) {
      isOneLine = false;
      size_t letters = 0;
      for (const std::string& w : words) letters += Platform::Utf8::Length(w);
      // Line one takes words while it holds at most 40% of the letters, and the last word is kept
      // for line two so that it is not empty. "WORLD OF ANIMALS" has 14 letters, so the limit is
      // 5: WORLD has 5 and still takes OF, then ANIMALS goes below. The test comes before the
      // adding, so line one may end up over the limit.
      const size_t limit = static_cast<size_t>(std::floor(0.4 * static_cast<double>(letters)));
      std::string line1 = words[0], line2;
      size_t onLine1 = Platform::Utf8::Length(words[0]);
      bool isOnLine2 = false;
      for (size_t i = 1; i < words.size(); ++i) {
        if (!isOnLine2 && onLine1 <= limit && i + 1 < words.size()) {
          line1 += " " + words[i];
          onLine1 += Platform::Utf8::Length(words[i]);
        } else {
          isOnLine2 = true;
          line2 += (line2.empty() ? "" : " ") + words[i];
        }
      }
      Platform::Text* text1 = TextOf(twoLine->FindChild("Line1"));
      Platform::Text* text2 = TextOf(twoLine->FindChild("Line2"));
      if (text1 && text2) {
        const Platform::Vec2 size1 = SetSized(*text1, line1);
        const Platform::Vec2 size2 = SetSized(*text2, line2);
        float a = 1, shift = 0;
        if (size1.x < size2.x) {
          a = std::clamp(size1.x / size2.x, 0.6f, 1.0f);
          SetUniformScale(text2->gameObject(), a);
          shift = (size2.y - size2.y * a) * -0.5f;
        } else if (size1.x > size2.x) {
          a = std::clamp(size2.x / size1.x, 0.6f, 1.0f);
          SetUniformScale(text1->gameObject(), a);
          shift = (size1.y - size1.y * a) * 0.5f;
        }
        if (auto* rt = RectOf(twoLine)) rt->SetAnchoredPosition(rt->anchoredPosition + Platform::Vec2{0, shift});
        float blockScale = 2 - a;
        const float shown = std::max(blockScale * size1.x * text1->gameObject().transform().localScale.x,
                                     blockScale * size2.x * text2->gameObject().transform().localScale.x);
        if (shown > TITLE_MAX_WIDTH) blockScale = blockScale * TITLE_MAX_WIDTH / shown;
        SetUniformScale(*twoLine, blockScale);
      }
    }
  }
  // The layout not chosen is destroyed, not hidden, so the choice is final for this object.
  titleContainer = isOneLine ? oneLine : twoLine;
  Platform::GameObject* unused = isOneLine ? twoLine : oneLine;
  if (unused) scene().Destroy(unused);
}

void CategoryButton::UpdateState() {
  Retention::RetentionManager& retention = *nuLobbyScreenManager->retentionManager;
  const std::string langCode = retention.GetLangCode();
  const int level = retention.GetProgressionLevelNum(key, langCode);
  const bool isReset = retention.GetProgressionIsReset(key, langCode);
  isCompleted = false;
  Platform::GameObject* bar = Part("ProgressBar");
  Platform::GameObject* fill = Part("ProgressBar/Mask");
  Platform::GameObject* completed = Part("ProgressBar/Completed");
  auto* fillImage = fill ? fill->GetComponent<Platform::Image>() : nullptr;
  // The bar covers two rounds of 30 levels. Level 0 is an empty bar; level 31 is a finished first
  // round until the category is reset, after which the same number starts the second round; level
  // 61 finishes that one.
  if (level == 0) {
    SetShown(bar, true);
    SetShown(fill, true);
    if (fillImage) fillImage->fillAmount = 0;
    SetShown(completed, false);
  } else if (level == 61 || (level == 31 && !isReset)) {
    isCompleted = true;
    SetShown(fill, false);
    SetShown(completed, true);
    SetShown(bar, true);
  } else {
    if (fillImage) fillImage->fillOrigin = 0;
    SetShown(fill, true);
    SetShown(bar, true);
    SetShown(completed, false);
    SetProgressPerc(level);
  }
  // Tells the second round from the first by its background. Level 31 without a reset is completed
  // on the normal background, while level 61 is completed on the reset one.
  const bool isResetBG = level >= 32 || (level == 31 && isReset);
  if (auto* bg = gameObject().GetComponent<Platform::Image>()) {
    const Platform::SpritePtr wanted = isResetBG ? nuLobbyScreenManager->GetCategoryButtonBGSpriteOrDefault(
                                                       std::string(Core::Constants::NULOBBY_CATEGORY_BUTTON_BG_KEY_RESET))
                                                 : bgSprite;
    if (bg->sprite != wanted) bg->sprite = wanted;
  }
  SetShown(Part("Favorite"), retention.GetCategoryIsFavorite(key, langCode));
}

void CategoryButton::SetProgressPerc(int levelNum) {
  Platform::GameObject* fill = Part("ProgressBar/Mask");
  auto* image = fill ? fill->GetComponent<Platform::Image>() : nullptr;
  if (!image) return;
  // The current level is not yet done, so it does not count: level 16 gives 15/30, half a bar, and
  // so does level 46 in the second round. Levels 1 and 31 both give 0.
  image->fillAmount = static_cast<float>(levelNum <= 30 ? levelNum - 1 : levelNum - 31) / 30.0f;
}

void CategoryButton::UpdateBingoBadge(const std::optional<std::string>& letter, int count) {
  Platform::GameObject* badge = Part("BingoBadge");
  // Needs bingo to be enabled and a count above zero. A hidden badge keeps its old texts, which
  // are rewritten before it is shown again.
  const bool isShown = nuLobbyScreenManager->bingoScreenManager &&
                       nuLobbyScreenManager->bingoScreenManager->GetIsBingoEnabled() && count > 0;
  if (isShown) {
    if (auto* t = TextOf(badge ? badge->FindChild("LetterText") : nullptr)) t->text = letter.value_or("");
    if (auto* t = TextOf(badge ? badge->FindChild("CountText") : nullptr)) t->text = std::to_string(count);
  }
  SetShown(badge, isShown);
}

void CategoryButton::PlayOnEnterAnim(float delay) {
  auto* random = scene().Service<Platform::Random>();
  const float duration = random ? random->Range(0.3f, 0.5f) : 0.4f;
  // Set at once rather than by the tween, so the button is already invisible during its delay. The
  // random duration keeps buttons from growing in step.
  gameObject().transform().localScale = {0, 0, 1};
  Platform::Scale(gameObject().transform(), 1, duration)
      .SetEase(Platform::Ease::OutQuad)
      .SetDelay(delay)
      .SetId(Core::Constants::TWEEN_ID_LOBBY_SCREEN);
}

void CategoryButton::SetIsActive(bool isActive) { SetShown(&gameObject(), isActive); }

float CategoryButton::GetAnchoredPosY() const {
  auto* rt = RectOf(&gameObject());
  return rt ? rt->anchoredPosition.y : 0;
}

// Passes the normal background even while the reset one is shown. The pointer is a plain one, and
// the button keeps its own hold on the sprite.
void CategoryButton::OnClick() { nuLobbyScreenManager->OnCategoryButtonClicked(*categoryDef, bgSprite.get()); }

}  // namespace Tessarine::Screens::NuLobbyScreen
