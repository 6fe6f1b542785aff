#pragma once
// Starts the game's economy inside this process without the start-up object or any
// window: the reference tables, the packaged configuration document and the managers of
// the economy in the fixed start-up order. The simulator and the benchmarks use it.
class EconomyStartup {
  public:
    // Every reference table, through the game's own loading routine. False when the floor
    // table is missing or empty.
    static bool LoadTables();
    // The stored configuration, then the packaged document's defaults (no A/B group).
    static void ApplyConfig();
    // CurrencyMgr, CEOMgr, UpgradeMgr, AchievementMgr, FloorCardMgr, FactoryMgr, MissionMgr,
    // BoostMgr, OfflineMgr (the economy's part of the start-up order), and the ad gate.
    static void InitManagers();
};
