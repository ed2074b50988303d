#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>

namespace Ui {
class TFormAbout;
}

// Version, contacts, resolution, translator and data folder; the preferences file; the
// program's parameters; the libraries and icons used; the licence.
class TFormAbout final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormAbout)

 public:
  explicit TFormAbout(QWidget* parent = nullptr);
  ~TFormAbout() override;

  // Fills the dialog as every opening does, without the modal loop (tests,
  // gallery); showMe() adds the loop.
  void prepare();
  void showMe();
  // How links and folders are opened (the desktop's default programs);
  // tests put a recorder here.
  void setUrlOpener(std::function<bool(const QUrl&)> opener) { m_openUrl = std::move(opener); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void setLibraryTexts();
  void fillParameterGrid();
  void LabelPreferencesDirectoryClick();

  std::unique_ptr<Ui::TFormAbout> m_ui;
  std::function<bool(const QUrl&)> m_openUrl;
};

inline constexpr const char* kAboutVersion = "5.0 alpha 24";
inline constexpr int kAboutBuildYear = 2026, kAboutBuildMonth = 3, kAboutBuildDay = 14;
