#pragma once
// The cloud save window's code-drawn sprites in the "UI" atlas: the large cloud with its
// two arrows (cloud_save) and the save and load buttons' icons (icon_upload,
// icon_download).
class CloudSaveSprites {
  public:
    // Once per process; later calls change nothing.
    static void Register();
};
