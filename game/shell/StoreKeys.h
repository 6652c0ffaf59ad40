#pragma once

// Every key the game keeps in the engine's store; no others exist. Types and defaults are those the
// readers pass (see docs/settings.md).
namespace game::keys {

inline constexpr const char* kWasInGamePlay = "Was In GamePlay";   // bool, false
inline constexpr const char* kHasPlayed = "HasPlayed";             // bool, written only
inline constexpr const char* kMfxOff = "MfxOff";                   // bool, false: music off
inline constexpr const char* kSfxOff = "SfxOff";                   // bool, false: sound effects off
inline constexpr const char* kRateUs = "Rate us";                  // bool, false
inline constexpr const char* kFBLike = "FBLike";                   // bool, written only
inline constexpr const char* kMMDialog = "MM Dialog";              // int, 1
inline constexpr const char* kFinalAdCount = "FinalAd Count";      // int, 1
inline constexpr const char* kExitAdCount = "ExitAd Count";        // int, 0
inline constexpr const char* kFinalSceneCount = "FinalSceneCount"; // int, 0
inline constexpr const char* kJigsawPlayed = "Jigsaw Played";      // bool, false
inline constexpr const char* kOceanScenePlayed = "Ocean scene Played"; // bool, false
inline constexpr const char* kPopupNum = "Popup Num";              // int, 1
inline constexpr const char* kCharacter = "Caharacter";            // int, 1 (the stored spelling)
inline constexpr const char* kMascara = "Mascara";                 // int, 1, read only
inline constexpr const char* kScene = "Scene";                     // string, ""

} // namespace game::keys
