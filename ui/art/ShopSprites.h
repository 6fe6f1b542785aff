#pragma once
// The code-drawn sprites of the shop, the missions, the spin wheel and the purchase wait
// window, in the "UI" atlas. Names another sprite file registered first are left as they
// are.
//
//   diamond_13 … diamond_18              the diamond packs, from one gem to a treasure chest
//   ads06                                the ad mark on reward buttons
//   shop_noads, shop_noadsplus           the two ad-removal products
//   boost_x2, boost_x4, boost_x5, boost_x10, boost_x20, boost_x50, boost_x100, boost_x500,
//   boost_x1000                          boost items: a rocket badge labelled with its factor
//   timewarp_1, timewarp_2, timewarp_3   time warps: hourglasses over growing coin piles
//   shop_card, shop_plate                a product card and its icon plate (sliced)
//   shop_banner, shop_tag                a group's title banner and a small label pill
//                                        (sliced, white-based: layouts tint them)
//   shop_owned                           the tick of a product already owned
//   spin_wheel, spin_rim, spin_pointer, spin_hub, spin_glow   the prize wheel
//   mission_floor, mission_factory, mission_play, mission_earn, mission_spend
//                                        the mission kinds
//   mission_lock, mission_padlock        the claim button's locked cover (sliced) and lock
//   wait_spinner                         the purchase wait window's turning candy ring
class ShopSprites {
  public:
    // Once per process; later calls change nothing.
    static void Register();
};
