#pragma once

#include <functional>
#include <utility>
#include <vector>

// The texts a window sets when it is built and again whenever the interface
// language changes. Each entry sets one widget's text from the current
// translation; the window adds them while building its layout and calls
// `retranslate()` on QEvent::LanguageChange.
class Retranslator {
public:
  // Sets the text now and again at every retranslation.
  void add(std::function<void()> setText) {
    setText();
    m_setters.push_back(std::move(setText));
  }
  void retranslate() const {
    for (const auto& setText : m_setters) setText();
  }

private:
  std::vector<std::function<void()>> m_setters;
};
