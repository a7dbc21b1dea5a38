// Tables of a fixed number of slots that start empty without being written: the editor's element
// tables, their set-aside copies and the marked-point list hold some 30 MB in a new model, and writing
// zeros into all of it would bring every page into memory before any of it is used. No Qt.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace editormodel {

// Memory that reads as zero without being written: a large block comes straight from the system,
// which maps a page in only when it is first touched; a small one from calloc. An element made
// without a value is left as the memory has it, zero bytes being the value of an empty slot. That
// holds only for memory nothing has written yet, which is why only Festtabelle, which never shrinks
// or grows, uses it.
void* nullblock(std::size_t bytes);
void gibnullblock(void* block, std::size_t bytes);

template <typename T> struct Nullseiten {
    using value_type = T;
    Nullseiten() = default;
    template <typename U> Nullseiten(const Nullseiten<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(nullblock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { gibnullblock(p, n * sizeof(T)); }
    template <typename U> void construct(U*) noexcept {}
    template <typename U, typename... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <typename U> bool operator==(const Nullseiten<U>&) const { return true; }
};

// A table of `slots` entries, all empty (zero) when it is made. Copies copy every slot. Its size
// never changes, so no slot is ever made anew over memory that held an entry.
template <typename T> class Festtabelle : private std::vector<T, Nullseiten<T>> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    using Basis = std::vector<T, Nullseiten<T>>;

  public:
    using typename Basis::const_iterator;
    using typename Basis::const_reference;
    using typename Basis::iterator;
    using typename Basis::reference;
    using typename Basis::size_type;
    using typename Basis::value_type;

    explicit Festtabelle(std::size_t slots) : Basis(slots) {}

    using Basis::operator[];
    using Basis::back;
    using Basis::begin;
    using Basis::cbegin;
    using Basis::cend;
    using Basis::data;
    using Basis::end;
    using Basis::front;
    using Basis::size;

    friend bool operator==(const Festtabelle& a, const Festtabelle& b) {
        return static_cast<const Basis&>(a) == static_cast<const Basis&>(b);
    }
};

} // namespace editormodel
