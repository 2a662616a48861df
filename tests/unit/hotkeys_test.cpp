/*
 * Drives HotkeyService against a fake desktop and checks the ids it gives, the flags it registers,
 * which hotkey messages it passes on and when it stops watching. The fixture closes the loop: a
 * key press in the fake calls back into the service, which raises a Feedback event that lands in
 * the delivered list. Tests either press a key to run the whole path or hand the service an id
 * directly. The order of registrations matters, since the first owner, the latest target and a
 * running id counter carry over from call to call.
 */
#include "hotkeys/hotkey_service.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fake_desktop.h"

namespace {

struct Delivered {
  U unit;
  int32_t a, b;
};

class HotkeyServiceTest : public ::testing::Test {
 protected:
  HotkeyServiceTest() {
    d.hotkeyMessage = [this](Handle owner, int32_t id) { svc.OwnerHotkeyMessage(owner, id); };
    d.raiseEvent = [this](U u, Ev e, const EventArgs& a) {
      // Only Feedback is recorded, so an event of another kind would not disturb the counts.
      if (e == Ev::Feedback) delivered.push_back({u, a.a, a.b});
    };
  }
  int32_t Register(int32_t modCode, int32_t key, Handle target = FakeDesktop::HandleOf(U::ElapsedLabel)) {
    return svc.RegisterGlobalHotkey(owner, target, modCode, key);
  }
  std::vector<int32_t> DeliveredIds() const {
    std::vector<int32_t> ids;
    for (const Delivered& x : delivered) ids.push_back(x.a);
    return ids;
  }

  FakeDesktop d;
  // Built from d, so d has to stay declared above it.
  HotkeyService svc{d};
  const Handle owner = FakeDesktop::HandleOf(U::MainWindow);
  std::vector<Delivered> delivered;
};

// The counter moves on even when a call fails: B is refused, which uses up 33002, and C gets
// 33003. A with modifier code 1 is a different combination from plain A, so it succeeds as 33005.
TEST_F(HotkeyServiceTest, IdsCountEveryCallFailedOnesIncluded) {
  d.OccupyElsewhere(0, 'B');
  EXPECT_EQ(Register(0, 'A'), 33001);
  EXPECT_EQ(Register(0, 'B'), 0);
  EXPECT_EQ(Register(0, 'C'), 33003);
  EXPECT_EQ(Register(0, 'A'), 0);  // held already by this program under 33001
  EXPECT_EQ(Register(1, 'A'), 33005);

  ASSERT_EQ(d.hotkeys.size(), 3u);
  const std::pair<int32_t, uint32_t> held[] = {{33001, 'A'}, {33003, 'C'}, {33005, 'A'}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(d.hotkeys[i].id, held[i].first);
    EXPECT_EQ(d.hotkeys[i].vk, held[i].second);
    EXPECT_EQ(d.hotkeys[i].owner, owner);
  }
  // The failed numbers were really offered to the platform.
  EXPECT_EQ(d.LogOf("RegisterHotkey 33002"), std::vector<std::string>{"RegisterHotkey 33002 mod=0x0 vk=66 failed"});
}

TEST_F(HotkeyServiceTest, ModifierCodesBecomePlatformFlags) {
  // MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4.
  const std::pair<int32_t, uint32_t> table[] = {{0, 0}, {1, 2}, {2, 4}, {3, 2 | 4}, {4, 1}, {5, 2 | 1}, {6, 4 | 1}};
  for (const auto& [code, flags] : table) {
    SCOPED_TRACE(code);
    EXPECT_EQ(HotkeyModifierFlags(code), flags);
    // All seven registrations stay held through the loop; the same key is accepted each time
    // because its flags differ.
    const int32_t id = Register(code, 0x70);
    ASSERT_NE(id, 0);
    ASSERT_NE(d.FindHotkey(id), nullptr);
    EXPECT_EQ(d.FindHotkey(id)->mods, flags);
    EXPECT_EQ(d.FindHotkey(id)->vk, 0x70u);
  }
}

// The target is shared, not kept per id: F1 was registered for Group1XEdit, yet its press goes to
// ElapsedLabel, which the later call named.
TEST_F(HotkeyServiceTest, APressReachesTheMostRecentTargetWithItsIdAndZero) {
  const int32_t first = Register(0, 0x70, FakeDesktop::HandleOf(U::Group1XEdit));
  const int32_t second = Register(1, '3', FakeDesktop::HandleOf(U::ElapsedLabel));
  ASSERT_TRUE(d.PressHotkey(0, 0x70));
  // Code 1 was registered as platform flag 2, and the fake is pressed by platform flags.
  ASSERT_TRUE(d.PressHotkey(2, '3'));
  ASSERT_EQ(delivered.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(delivered[i].unit, U::ElapsedLabel);
    EXPECT_EQ(delivered[i].b, 0);
  }
  EXPECT_EQ(DeliveredIds(), (std::vector<int32_t>{first, second}));
  ASSERT_EQ(d.sent.size(), 2u);
  EXPECT_EQ(d.sent[0].msg, 0x8075u);
  EXPECT_EQ(d.sent[0].window, FakeDesktop::HandleOf(U::ElapsedLabel));
  EXPECT_EQ(d.sent[0].wparam, first);
  EXPECT_EQ(d.sent[0].lparam, 0);
}

TEST_F(HotkeyServiceTest, OnlyIdsThisServiceGaveAreDelivered) {
  d.OccupyElsewhere(0, 'B');
  Register(0, 'A');  // 33001
  Register(0, 'B');  // 33002, failed
  Register(0, 'C');  // 33003, the last given
  const std::pair<int32_t, bool> cases[] = {
      {33000, false}, {33001, true}, {33003, true}, {33004, false}, {0, false}, {-2, false}, {1, false},
  };
  for (const auto& [id, passes] : cases) {
    SCOPED_TRACE(id);
    delivered.clear();
    // Calling the service directly lets a case use ids for which no key is held.
    svc.OwnerHotkeyMessage(owner, id);
    EXPECT_EQ(DeliveredIds(), passes ? std::vector<int32_t>{id} : std::vector<int32_t>{});
  }
}

TEST_F(HotkeyServiceTest, MessagesOfAnotherWindowAreIgnored) {
  const int32_t id = Register(0, 'A');
  svc.OwnerHotkeyMessage(FakeDesktop::HandleOf(U::ElapsedLabel), id);
  svc.OwnerHotkeyMessage(0x4242, id);
  EXPECT_TRUE(delivered.empty());
  // A later registration naming another owner does not move the watch.
  const int32_t other = svc.RegisterGlobalHotkey(0x4242, FakeDesktop::HandleOf(U::ElapsedLabel), 0, 'Z');
  svc.OwnerHotkeyMessage(0x4242, other);
  EXPECT_TRUE(delivered.empty());
  // The id is accepted when it comes through the first owner, though it was registered for 0x4242.
  svc.OwnerHotkeyMessage(owner, other);
  EXPECT_EQ(DeliveredIds(), std::vector<int32_t>{other});
}

TEST_F(HotkeyServiceTest, WatchingLastsWhileRegistrationsAreOutstanding) {
  d.OccupyElsewhere(0, 'B');
  const int32_t a = Register(0, 'A');
  const int32_t failed = Register(0, 'B');
  ASSERT_EQ(failed, 0);
  EXPECT_TRUE(svc.Watching());
  EXPECT_EQ(svc.Outstanding(), 2);

  EXPECT_TRUE(svc.UnregisterGlobalHotkey(owner, a));  // released
  EXPECT_EQ(d.FindHotkey(a), nullptr);
  EXPECT_EQ(svc.Outstanding(), 1);
  EXPECT_TRUE(svc.Watching());
  // The released id is still passed on while one registration is outstanding: delivery does not
  // depend on the key being held.
  svc.OwnerHotkeyMessage(owner, a);
  EXPECT_EQ(DeliveredIds(), std::vector<int32_t>{a});

  // The failed registration counts too: releasing its 0 ends the watch.
  EXPECT_TRUE(svc.UnregisterGlobalHotkey(owner, failed));
  EXPECT_EQ(svc.Outstanding(), 0);
  EXPECT_FALSE(svc.Watching());
  delivered.clear();
  svc.OwnerHotkeyMessage(owner, a);
  EXPECT_TRUE(delivered.empty());

  // A new registration starts the watch again, and the counter goes on at 33003 instead of
  // restarting.
  const int32_t c = Register(0, 'C');
  EXPECT_EQ(c, 33003);
  EXPECT_TRUE(svc.Watching());
  ASSERT_TRUE(d.PressHotkey(0, 'C'));
  EXPECT_EQ(DeliveredIds(), std::vector<int32_t>{c});
}

// Three registrations give a count of 3. Two releases that free nothing bring it to 1 and return
// false; the third also matches no held key but brings the count to 0, so it returns true.
TEST_F(HotkeyServiceTest, AReleaseIsTrueWhenItFreesAKeyOrEndsTheWatch) {
  const int32_t a = Register(0, 'A');
  Register(0, 'C');
  Register(0, 'D');
  EXPECT_FALSE(svc.UnregisterGlobalHotkey(owner, 0));
  EXPECT_FALSE(svc.UnregisterGlobalHotkey(owner, a + 100));
  EXPECT_EQ(svc.Outstanding(), 1);  // both counted down anyway
  EXPECT_TRUE(svc.Watching());
  EXPECT_EQ(d.hotkeys.size(), 3u);  // nothing was released
  EXPECT_TRUE(svc.UnregisterGlobalHotkey(owner, a + 100));  // frees nothing, ends the watch
  EXPECT_FALSE(svc.Watching());
}

}  // namespace
