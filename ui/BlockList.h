#pragma once
// A sequence kept in blocks of a few hundred elements, so that inserting or
// erasing in the middle moves the elements of one block and the blocks'
// first indices, not every later element: a row inserted into a 50,000-row
// sheet moves some hundred rows, not 25,000.
//
// Indexing is a division while every block but the last is full (a sequence
// only ever grown or cut at the end), and a binary search over the blocks'
// first indices once something was inserted or erased in the middle.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace ui {

template <typename T> class BlockList {
public:
    explicit BlockList(size_t n = 0) { resize(n); }

    size_t size() const { return size_; }

    T& operator[](size_t i) {
        const auto [b, at] = locate(i);
        return blocks_[b][at];
    }
    const T& operator[](size_t i) const {
        const auto [b, at] = locate(i);
        return blocks_[b][at];
    }

    // Grows with default elements or cuts elements off the end.
    void resize(size_t n) {
        if (n == 0) {
            blocks_.clear();
            starts_.clear();
            size_ = 0;
            full_ = true;
            return;
        }
        if (n < size_) {
            const auto [b, at] = locate(n);
            blocks_[b].erase(blocks_[b].begin() + std::ptrdiff_t(at), blocks_[b].end());
            const size_t keep = at == 0 ? b : b + 1;
            blocks_.resize(keep);
            starts_.resize(keep);
            size_ = n;
            return;
        }
        // Appending fills the last block before it opens a new one, so blocks
        // that were all full but the last stay that way.
        while (size_ < n) {
            if (blocks_.empty() || blocks_.back().size() >= kBlock) {
                starts_.push_back(size_);
                blocks_.emplace_back();
                blocks_.back().reserve(std::min(kBlock, n - size_));
            }
            const size_t add = std::min(kBlock - blocks_.back().size(), n - size_);
            blocks_.back().resize(blocks_.back().size() + add);
            size_ += add;
        }
    }

    // Inserts `count` default elements before index `pos` (size() appends).
    void insert(size_t pos, size_t count) {
        if (count == 0) return;
        if (pos >= size_) {
            resize(size_ + count);
            return;
        }
        const auto [b, at] = locate(pos);
        std::vector<T>& block = blocks_[b];
        block.insert(block.begin() + std::ptrdiff_t(at), count, T{});
        size_ += count;
        full_ = false;
        split(b);
        restart(b + 1);
    }

    void erase(size_t pos, size_t count) {
        if (pos >= size_ || count == 0) return;
        count = std::min(count, size_ - pos);
        if (pos + count == size_) {
            resize(pos);
            return;
        }
        auto [b, at] = locate(pos);
        const size_t first = b;
        size_ -= count;
        while (count > 0) {
            std::vector<T>& block = blocks_[b];
            const size_t take = std::min(count, block.size() - at);
            block.erase(block.begin() + std::ptrdiff_t(at),
                        block.begin() + std::ptrdiff_t(at + take));
            count -= take;
            if (block.empty()) blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
            else ++b;
            at = 0;
        }
        full_ = false;
        const size_t merged = mergeSmall(std::min(first, blocks_.size() - 1));
        starts_.resize(blocks_.size());
        restart(merged);
    }

    // f(index, element) for every element in order.
    template <typename F> void forEach(F&& f) {
        size_t i = 0;
        for (std::vector<T>& block : blocks_)
            for (T& e : block) f(i++, e);
    }
    template <typename F> void forEach(F&& f) const {
        size_t i = 0;
        for (const std::vector<T>& block : blocks_)
            for (const T& e : block) f(i++, e);
    }

private:
    static constexpr size_t kBlock = 256;

    std::pair<size_t, size_t> locate(size_t i) const {
        if (full_) return {i / kBlock, i % kBlock};
        const size_t b =
            size_t(std::upper_bound(starts_.begin(), starts_.end(), i) - starts_.begin()) - 1;
        return {b, i - starts_[b]};
    }

    // A block grown past two blocks' worth is cut into full blocks.
    void split(size_t b) {
        std::vector<T>& big = blocks_[b];
        if (big.size() <= 2 * kBlock) return;
        std::vector<std::vector<T>> pieces;
        for (size_t at = kBlock; at < big.size(); at += kBlock) {
            const auto from = big.begin() + std::ptrdiff_t(at);
            const auto to = big.begin() + std::ptrdiff_t(std::min(at + kBlock, big.size()));
            pieces.emplace_back(std::make_move_iterator(from), std::make_move_iterator(to));
        }
        big.erase(big.begin() + std::ptrdiff_t(kBlock), big.end());
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(b + 1),
                       std::make_move_iterator(pieces.begin()),
                       std::make_move_iterator(pieces.end()));
        starts_.resize(blocks_.size());
    }

    // A block left under half full joins a neighbour when the two fit in two
    // blocks' worth, so erasing never leaves a trail of tiny blocks. Returns
    // the first block whose start may have moved.
    size_t mergeSmall(size_t b) {
        if (blocks_[b].size() >= kBlock / 2) return b;
        if (b + 1 < blocks_.size() && blocks_[b].size() + blocks_[b + 1].size() <= 2 * kBlock) {
            joinNext(b);
            return b;
        }
        if (b > 0 && blocks_[b - 1].size() + blocks_[b].size() <= 2 * kBlock) {
            joinNext(b - 1);
            return b - 1;
        }
        return b;
    }

    void joinNext(size_t b) {
        std::vector<T>& next = blocks_[b + 1];
        blocks_[b].insert(blocks_[b].end(), std::make_move_iterator(next.begin()),
                          std::make_move_iterator(next.end()));
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(b + 1));
    }

    // The first indices of blocks `from` on, after their predecessors changed.
    void restart(size_t from) {
        for (size_t i = std::max<size_t>(from, 1); i < blocks_.size(); ++i)
            starts_[i] = starts_[i - 1] + blocks_[i - 1].size();
        if (!blocks_.empty()) starts_[0] = 0;
    }

    std::vector<std::vector<T>> blocks_;
    std::vector<size_t> starts_; // index of each block's first element
    size_t size_ = 0;
    bool full_ = true; // every block but the last holds kBlock elements
};

} // namespace ui
