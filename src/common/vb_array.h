#pragma once
// Fixed arrays of the shared state with the bounds the program gives them
// (first To last, per dimension). They exist from program start, are never
// resized, and can be cleared back to their start values.

#include <cassert>
#include <vector>

template <class T, int Lo, int Hi> class VArray {
public:
    static_assert(Hi >= Lo);
    VArray() : items_(Hi - Lo + 1) {}
    T &operator()(int i) { return items_.at(index(i)); }
    const T &operator()(int i) const { return items_.at(index(i)); }
    static constexpr int lower() { return Lo; }
    static constexpr int upper() { return Hi; }
    static constexpr bool inBounds(int i) { return i >= Lo && i <= Hi; }
    void clear() { items_.assign(Hi - Lo + 1, T{}); }

private:
    static int index(int i) { return i - Lo; }
    std::vector<T> items_;
};

template <class T, int Lo1, int Hi1, int Lo2, int Hi2> class VArray2 {
public:
    static_assert(Hi1 >= Lo1 && Hi2 >= Lo2);
    VArray2() : items_((Hi1 - Lo1 + 1) * (Hi2 - Lo2 + 1)) {}
    T &operator()(int i, int j) { return items_.at(index(i, j)); }
    const T &operator()(int i, int j) const { return items_.at(index(i, j)); }
    static constexpr bool inBounds(int i, int j) {
        return i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2;
    }
    void clear() { items_.assign(items_.size(), T{}); }

private:
    static std::size_t index(int i, int j) {
        // Out-of-range indexes throw std::out_of_range through at().
        if (i < Lo1 || i > Hi1 || j < Lo2 || j > Hi2)
            return static_cast<std::size_t>(-1);
        return static_cast<std::size_t>((i - Lo1) * (Hi2 - Lo2 + 1) + (j - Lo2));
    }
    std::vector<T> items_;
};
