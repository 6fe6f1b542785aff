#pragma once
// The settings screen's icons, drawn by code into the "UI" atlas: the sound, music and
// vibration switches in their on and off looks ("UI_btn_sound_on" / "UI_btn_sound_off",
// "sound03" / "sound03_off", "virateOn" / "virateOff") and the small icons of the cloud,
// language, sign-in and restore rows ("icon_cloud", "icon_globe", "icon_gamepad",
// "icon_check", "icon_restore").
class SettingsArt {
  public:
    // Once per process; later calls change nothing.
    static void Register();
};
