#pragma once

#include <QDate>
#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

#include "dashboard/diary_pictures.h"
#include "data/definitions.h"
#include "data/statistics.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;

// How much the learner learned per day: a month with one row per day and the
// phases of a chosen day, and a year by months and by days. The pictures come
// from diary_pictures; this window passes choices and mouse positions on.
class TFormDiary final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormDiary)

public:
  // Tells the window which day is today; tests fix it, the program uses the system date.
  using Clock = std::function<QDate()>;

  explicit TFormDiary(QWidget* parent = nullptr, Clock clock = {});
  ~TFormDiary() override;

  void setClock(Clock clock);
  // Shows the window modally.
  void diary_zeigMich();

  void diary_loadMonth();
  void diary_loadDayStatistics();
  void diary_drawMonth();
  void diary_drawYearByMonths();
  void diary_drawYearByDays();
  void diary_drawLegend();

  // What the window shows, for the gallery and tests.
  int hoveredDay() const { return m_month.hoveredDay; }
  const DiaryMonth& shownMonth() const { return m_month; }
  const std::vector<QImage>& dayBitmaps() const { return m_dayBitmaps; }
  const TStatisticsArray& dayRows() const { return m_dayRows; }
  const QImage& monthPicture() const { return m_monthImage; }
  const QImage& yearByMonthsPicture() const { return m_yearByMonthsImage; }
  const QImage& yearByDaysPicture() const { return m_yearByDaysImage; }
  const QImage& legendPicture() const { return m_legendImage; }
  const DiaryMetrics& metrics() const { return m_metrics; }

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* buildMonthPage();
  QWidget* buildYearPage();
  void retranslateUi();
  QDate today() const;
  int chosenMonth() const;  // 1..12
  int chosenYear() const;   // 0 when no year is chosen
  int yearViewYear() const;
  void fillYearLists();
  void chooseMonth(DiaryMonthChoice choice);
  void reloadMonth();
  void showToday();
  void chooseYearViewYear(int index);
  void switchToMonth(int monthIndex);
  void yearTabShown();
  int daysInShownMonth() const;
  void monthMouseMove(int y);
  void monthMousePress(int y);
  void releaseDayBitmaps();
  static void showImage(QLabel* label, const QImage& image);

  Clock m_clock;
  double m_scale = 1.0;
  DiaryMetrics m_metrics;
  QList<int> m_years;
  DiaryMonth m_month;
  int m_selectedDay = kDiaryNoDay;
  int m_selectedMonth = -1;
  int m_selectedYear = -1;
  TStatisticsArray m_dayRows;
  std::vector<QImage> m_dayBitmaps;
  QImage m_monthImage;
  QImage m_yearByMonthsImage;
  QImage m_yearByDaysImage;
  QImage m_legendImage;

  QTabWidget* m_pages = nullptr;
  QWidget* m_monthPage = nullptr;
  QWidget* m_yearPage = nullptr;
  QLabel* m_chooseMonth = nullptr;
  QToolButton* m_previousYear = nullptr;
  QToolButton* m_previousMonth = nullptr;
  QComboBox* m_months = nullptr;
  QComboBox* m_monthYears = nullptr;
  QToolButton* m_nextMonth = nullptr;
  QToolButton* m_nextYear = nullptr;
  QToolButton* m_today = nullptr;
  QLabel* m_monthView = nullptr;
  QLabel* m_monthTotal = nullptr;
  QLabel* m_totalIcon = nullptr;
  QLabel* m_showDay = nullptr;
  QLabel* m_day = nullptr;
  QListWidget* m_dayList = nullptr;

  QLabel* m_chooseYear = nullptr;
  QToolButton* m_yearViewPrevious = nullptr;
  QComboBox* m_yearViewYears = nullptr;
  QToolButton* m_yearViewNext = nullptr;
  QTabWidget* m_yearPages = nullptr;
  QWidget* m_byDaysPage = nullptr;
  QWidget* m_byMonthsPage = nullptr;
  QLabel* m_heatmap = nullptr;
  QLabel* m_yearView = nullptr;
  QLabel* m_legend = nullptr;
  QLabel* m_min = nullptr;
  QLabel* m_mid = nullptr;
  QLabel* m_max = nullptr;
  QLabel* m_info = nullptr;
};
