#pragma once

// Which volume a slider drives; the index of its mixer parameter ("BgmVolume", "EffectVolume",
// "DialogVolume").
enum class VolumeSliderType { Bgm = 0, Effect = 1, Dialog = 2 };
