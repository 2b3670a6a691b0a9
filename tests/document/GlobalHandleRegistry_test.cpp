#include "document/GlobalHandleRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorlane {
namespace {

size_t slot_count() {
    GlobalHandleRegistry& registry = global_handle_registry();
    std::lock_guard lock(registry.mutex);
    return registry.slots.size();
}

TEST(GlobalHandleRegistry, DestroyingASlotRemovesExactlyItsOwnEntry) {
    const size_t before = slot_count();
    auto first = std::make_unique<GlobalHandleSlot>();
    auto second = std::make_unique<GlobalHandleSlot>();
    auto third = std::make_unique<GlobalHandleSlot>();
    EXPECT_EQ(slot_count(), before + 3);
    second.reset();
    EXPECT_EQ(slot_count(), before + 2);
    first.reset();
    third.reset();
    EXPECT_EQ(slot_count(), before);
}

TEST(GlobalHandleRegistry, SlotSeesTheHandleMoveOn) {
    GlobalHandleSlot slot;
    EXPECT_EQ(slot.value(), global_handle_registry().current.load());
    EXPECT_FALSE(slot.refresh_if_stale());
    const uint64_t next = advance_global_handle();
    EXPECT_TRUE(slot.refresh_if_stale());
    EXPECT_EQ(slot.value(), next);
    EXPECT_FALSE(slot.refresh_if_stale());
}

}  // namespace
}  // namespace quorlane
