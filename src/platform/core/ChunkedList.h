#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qd {

// An append-only list stored in fixed chunks of `ChunkSize` elements: appending never moves what
// is stored, so no append stalls to copy a long list, and addresses of elements stay valid until
// clear(). Indexing is two steps (chunk, then slot).
template <class T, size_t ChunkSize = 1024>
class ChunkedList {
 public:
  ChunkedList() = default;
  ~ChunkedList() { clear(); }
  ChunkedList(const ChunkedList&) = delete;
  ChunkedList& operator=(const ChunkedList&) = delete;

  size_t size() const { return count; }
  bool empty() const { return count == 0; }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    const size_t slot = count % ChunkSize;
    if (slot == 0 && count / ChunkSize == chunks.size())
      chunks.push_back(std::unique_ptr<Chunk>(new Chunk));  // not zeroed
    T* at = new (chunks[count / ChunkSize]->Slot(slot)) T(std::forward<Args>(args)...);
    ++count;
    return *at;
  }

  T& operator[](size_t index) { return *chunks[index / ChunkSize]->At(index % ChunkSize); }
  const T& operator[](size_t index) const { return *chunks[index / ChunkSize]->At(index % ChunkSize); }
  const T& at(size_t index) const {
    if (index >= count) throw std::out_of_range("ChunkedList index " + std::to_string(index));
    return (*this)[index];
  }
  T& back() { return (*this)[count - 1]; }
  const T& back() const { return (*this)[count - 1]; }

  // Destroys every element; keeps the first chunk for the next appends.
  void clear() {
    for (size_t i = 0; i < count; ++i) (*this)[i].~T();
    count = 0;
    if (chunks.size() > 1) chunks.resize(1);
  }

  template <class List, class Value>
  class Iterator {
   public:
    Iterator(List* list, size_t index) : list(list), index(index) {}
    Value& operator*() const { return (*list)[index]; }
    Value* operator->() const { return &(*list)[index]; }
    Iterator& operator++() {
      ++index;
      return *this;
    }
    bool operator==(const Iterator& other) const { return index == other.index; }
    size_t Index() const { return index; }

   private:
    List* list;
    size_t index;
  };
  using iterator = Iterator<ChunkedList, T>;
  using const_iterator = Iterator<const ChunkedList, const T>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, count}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count}; }

 private:
  struct Chunk {
    alignas(T) std::byte storage[sizeof(T) * ChunkSize];
    void* Slot(size_t slot) { return storage + sizeof(T) * slot; }
    T* At(size_t slot) { return std::launder(reinterpret_cast<T*>(Slot(slot))); }
    const T* At(size_t slot) const { return std::launder(reinterpret_cast<const T*>(storage + sizeof(T) * slot)); }
  };

  std::vector<std::unique_ptr<Chunk>> chunks;
  size_t count = 0;
};

}  // namespace qd
