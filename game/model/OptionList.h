#pragma once
// The option numbers of an object reference: a list of numbers that may be
// absent. An absent list and an empty one are stored apart (count byte -1
// and 0), so the list tells them apart; to read, an absent list has no
// entries. Giving it entries or a size (assigning, resize) makes it present.

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace game {

template <class T>
class OptionList {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  // Absent.
  OptionList() = default;
  // Present, with these entries (none included).
  OptionList(std::vector<T> values) : values_(std::move(values)), present_(true) {}
  OptionList(std::initializer_list<T> values) : values_(values), present_(true) {}

  bool IsNull() const { return !present_; }
  const std::vector<T>& Values() const { return values_; }

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  T& operator[](size_t i) { return values_[i]; }
  const T& operator[](size_t i) const { return values_[i]; }
  T& at(size_t i) { return values_.at(i); }
  const T& at(size_t i) const { return values_.at(i); }
  void resize(size_t n) {
    values_.resize(n);
    present_ = true;
  }
  iterator begin() { return values_.begin(); }
  iterator end() { return values_.end(); }
  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }

  // Two lists are equal when both are absent or both hold the same entries.
  bool operator==(const OptionList& other) const = default;
  // Against plain entries only the entries count (an absent list has none).
  friend bool operator==(const OptionList& list, const std::vector<T>& values) { return list.values_ == values; }

 private:
  std::vector<T> values_;
  bool present_ = false;
};

}  // namespace game
