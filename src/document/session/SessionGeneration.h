#pragma once

// The session generation: one process-wide counter that advances whenever the open document is
// replaced. Holders of per-document state remember the generation their contents belong to and
// empty themselves on their next use after it moved; results of background work that recorded an
// older generation are dropped by whoever adopts them. Nothing is called back when the generation
// moves.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace quorlane {

class SessionGenerationRegistry {
public:
    SessionGenerationRegistry() = default;
    SessionGenerationRegistry(const SessionGenerationRegistry&) = delete;
    SessionGenerationRegistry& operator=(const SessionGenerationRegistry&) = delete;

    // 1 when the registry is made; only grows.
    std::int64_t generation() const noexcept { return generation_.load(); }
    // Called when the open document is replaced; returns the new generation.
    std::int64_t advance() noexcept { return generation_.fetch_add(1) + 1; }

    // Sets *stamp to the current generation and appends its address to the registered stamps.
    void register_stamp(std::int64_t* stamp);
    // Removes the first registered entry equal to `stamp`; an address not registered is ignored.
    void unregister_stamp(const std::int64_t* stamp);
    // The registered stamp addresses, in registration order.
    std::vector<const std::int64_t*> registered_stamps() const;

private:
    std::atomic<std::int64_t> generation_{1};
    mutable std::mutex mutex_;  // guards stamps_ only
    std::vector<const std::int64_t*> stamps_;
};

// The process-wide registry, made on first call and never destroyed, so that static holders may
// unregister during process exit.
SessionGenerationRegistry& session_generation_registry();

// The same registry under the name the rest of the program knows it by.
inline SessionGenerationRegistry& global_handle_registry() { return session_generation_registry(); }

// Per-document state that empties itself on its first use after the generation moved. T must be
// default-constructible; its default value is the empty state. The holder does not lock its value:
// its owner does, where more than one thread uses it.
template <class T>
class GenerationScoped {
public:
    GenerationScoped() { session_generation_registry().register_stamp(&stamp_); }
    ~GenerationScoped() { session_generation_registry().unregister_stamp(&stamp_); }
    // The stamp's address is registered, so a holder stays where it was built.
    GenerationScoped(const GenerationScoped&) = delete;
    GenerationScoped& operator=(const GenerationScoped&) = delete;

    // The value, emptied first when the generation moved since it was last emptied.
    T& value() {
        refresh();
        return value_;
    }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }

    // Empties the value when the generation moved; true when it did.
    bool refresh() {
        const std::int64_t current = session_generation_registry().generation();
        if (current == stamp_) return false;
        value_ = T{};
        stamp_ = current;
        return true;
    }

    // The generation the value belongs to.
    std::int64_t stamp() const noexcept { return stamp_; }

private:
    std::int64_t stamp_ = 0;
    T value_{};
};

}  // namespace quorlane
