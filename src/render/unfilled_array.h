#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace KOR {

// An array that is not filled when made, for storage written before it is
// read: its pages are touched only as far as the writing reaches, where a
// filled one touches them all at once (at start-up, each fresh page is dear).
template <typename T>
class UNFILLED_ARRAY {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "its values come to be by being written");

 public:
  // Made anew, unfilled, only when the size changes.
  void resize(std::size_t n) {
    if (n == size_) return;
    data_.reset(static_cast<T*>(std::malloc(n * sizeof(T))));
    if (data_ == nullptr && n != 0) throw std::bad_alloc();
    size_ = n;
  }
  T* data() { return data_.get(); }
  std::size_t size() const { return size_; }

 private:
  struct FREE {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T, FREE> data_;
  std::size_t size_ = 0;
};

}  // namespace KOR
