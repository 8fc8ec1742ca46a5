// Heap storage for a large table whose records start blank as all-zero bytes
// (numbers 0, flags false, counts 0).
#pragma once

#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vt {

// The table is asked for zero-filled, so the system hands out untouched pages:
// making one costs nothing per record, and only the parts that are written
// become resident. Indexed like the table itself.
template <class Table> class ZeroFilled {
    static_assert(std::is_trivially_copyable_v<Table> && std::is_trivially_destructible_v<Table>,
                  "the table is made by zero-filling its bytes");

  public:
    ZeroFilled() : table_(static_cast<Table*>(std::calloc(1, sizeof(Table)))) {
        if (!table_) throw std::bad_alloc();
    }
    ZeroFilled(ZeroFilled&&) noexcept = default;
    ZeroFilled& operator=(ZeroFilled&&) noexcept = default;

    decltype(auto) operator[](int i) { return (*table_)[i]; }
    decltype(auto) operator[](int i) const { return std::as_const(*table_)[i]; }

  private:
    struct Free {
        void operator()(Table* table) const { std::free(table); }
    };
    std::unique_ptr<Table, Free> table_;
};

} // namespace vt
