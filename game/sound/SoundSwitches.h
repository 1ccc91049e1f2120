#pragma once
// The parent's switches for narration, music, sound effects and captions, kept as integer preferences
// (1 = on, also when never written). The sound manager applies them to its channels by name; the caption box
// follows the captions switch. A switched-off sound still plays silently, so everything timed by it (story
// waits, caption timings, the end of a clip) runs exactly as with the sound on.

#include <string>
#include <string_view>

namespace Tarnwick::StoryTime {

enum class SoundSwitch { Narration, Music, Effects, Captions };

// The preference key of a switch: "Narration", "Music", "Effects", "Captions".
std::string_view SoundSwitchKey(SoundSwitch aSwitch);
// Narration for "vo"/"VO", music for "mus"/"music"/"MUS"/"musspecial", effects for every other channel.
SoundSwitch ChannelSwitch(std::string_view aChannel);

bool IsSoundSwitchOn(SoundSwitch aSwitch);
// Stores the switch and applies it at once to the live sound manager and caption box.
void SetSoundSwitch(SoundSwitch aSwitch, bool aOn);

}  // namespace Tarnwick::StoryTime
