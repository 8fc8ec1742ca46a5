// The largest tables of a comparison slot, each slot's table in a heap block of
// its own that exists only once the slot is used: a slot nobody uses costs
// nothing, and the memory of one nobody reads any more can be given back.
#pragma once

#include "model/Records.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vt {

// Addressed by slot 1..SlotCount; T is an array of records. Every slot starts
// blank (T{}) and gets its block when it is first used. Whole tables copy and
// compare by their contents. Like the rest of the model, for one thread at a
// time.
template <class T> class SlotTables {
  public:
    SlotTables() = default;
    SlotTables(const SlotTables& other) { *this = other; }
    SlotTables& operator=(const SlotTables& other) {
        for (int c = 1; c <= SlotCount; ++c) Copy(Table(other, c), c);
        return *this;
    }

    T& operator[](int c) { return Made(c); }
    const T& operator[](int c) const { return Made(c); }

    // Slot to becomes what slot from holds.
    void CopySlot(int to, int from) { Copy(Table(*this, from), to); }

    // Slot c becomes what slot c of other holds. Other is only read, an unused
    // slot of it left unused, so several threads may copy out of one table.
    void CopySlotFrom(const SlotTables& other, int c) { Copy(Table(other, c), c); }

    // Makes slot c blank, keeping its block for what is written next.
    void Clear(int c) {
        if (const std::unique_ptr<T>& table = Table(*this, c))
            std::fill(table->begin(), table->end(), typename T::value_type{});
    }

    // Makes slot c blank and gives back its block.
    void Release(int c) { Table(*this, c).reset(); }

    bool operator==(const SlotTables& other) const {
        for (int c = 1; c <= SlotCount; ++c)
            if (!((*this)[c] == other[c])) return false;
        return true;
    }

  private:
    template <class Self> static auto& Table(Self& self, int c) {
        return self.tables_[NumberedOffset<SlotCount>(c)];
    }

    void Copy(const std::unique_ptr<T>& from, int to) {
        std::unique_ptr<T>& table = Table(*this, to);
        if (&from == &table) return;
        if (!from)
            Clear(to);
        else if (table)
            *table = *from;
        else
            table = std::make_unique<T>(*from);
    }

    // A slot's block is made on its first use, reading included: a table once
    // handed out stays where it is until its slot is released.
    T& Made(int c) const {
        std::unique_ptr<T>& table = Table(*this, c);
        if (!table) table = std::make_unique<T>();
        return *table;
    }

    mutable std::array<std::unique_ptr<T>, SlotCount> tables_;
};

} // namespace vt
