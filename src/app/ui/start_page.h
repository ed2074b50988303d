#pragma once

#include <QHeaderView>
#include <QPixmap>
#include <QWidget>

#include <vector>

class IconHeaderView;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

// Page 0 of the main window: new, open and multi-file editor buttons, the
// favourites table and the recently opened files.
class StartPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(StartPage)

public:
  explicit StartPage(QWidget* parent = nullptr);

  void start_fillMRUComboBox();
  void start_generateFavTable();
  // Direction of the favourites' learning columns: 0 is 1 -> 2, else 2 -> 1.
  int favouritesDirectionTag() const { return m_directionTag; }
  void setBassPanelVisible(bool visible);
  // The audio library's error text for the warning under the page.
  void setBassError(const QString& error);
  void retranslate();

Q_SIGNALS:
  void newFileRequested();
  void openFileRequested();
  void multiEditorRequested();
  // A recent file or a favourite was chosen; direction as for opening a file.
  void fileChosen(const QString& fileName, int direction);

private:
  void mruChanged(int index);
  void favouriteDoubleClicked(int row);
  void flipDirection();
  void updateHeader();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QFrame* m_panelTop = nullptr;
  QLabel* m_logo = nullptr;
  QPushButton* m_buttonNew = nullptr;
  QPushButton* m_buttonOpen = nullptr;
  QPushButton* m_buttonMultiEditor = nullptr;
  QTableWidget* m_favourites = nullptr;
  IconHeaderView* m_header = nullptr;
  // Tells how to add favourites while there are none, over the empty table.
  QLabel* m_noFavourites = nullptr;
  QComboBox* m_recent = nullptr;
  QWidget* m_panelBass = nullptr;
  QLabel* m_bassLabel = nullptr;
  QString m_bassError = QStringLiteral("libbass.so");
  int m_directionTag = 0;
  // The header's pictures, both directions first.
  std::vector<QPixmap> m_headerIcons;
};
