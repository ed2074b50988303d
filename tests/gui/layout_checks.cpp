/*
 * Checks a shown window's visible widgets for text that does not fit, so GUI tests can assert on
 * the result. checkTexts visits every descendant once and picks a check by widget type. Each check
 * first asks isWhole whether an ancestor clips the widget, and only if not compares the widget's
 * width with the measured width of its text. Results collect in one TextCheck: checked counts the
 * texts measured, and cut gets one line per failure from named. Widths come from each widget's own
 * font and style metrics, and hidden widgets are skipped, so the window must be shown and laid out
 * first.
 */
#include "layout_checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

// Builds one line of TextCheck::cut from the object name, the quoted raw text and the reason, e.g.
// `ButtonSave "&Save": narrower than its text`.
QString named(const QWidget* widget, const QString& text, const char* why) {
  return widget->objectName() + QStringLiteral(" \"") + text + QStringLiteral("\": ") + QString::fromLatin1(why);
}

// The text as drawn: an access key's "&" takes no room.
int textWidth(const QWidget* widget, QString text) {
  // Removes each "&" not followed by another one, so "&Open" is measured as "Open" and "&&Save" as
  // "&Save", as they are drawn.
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return widget->fontMetrics().horizontalAdvance(text);
}

// Room the button needs for its text and icon.
int buttonNeeds(const QAbstractButton* button) {
  if (qobject_cast<const QPushButton*>(button)) {
    // The estimate is text plus icon plus the style's button margin on both sides, capped by the
    // size hint. Example: text 60, a 16-wide icon (16+4=20) and margin 6 give 92; with a size hint
    // of 88 the button needs 88.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // The estimate errs a little on the wide side; at its size hint a
    // button is whole by definition.
    return std::min(textWidth(button, button->text()) + icon + 2 * margin, button->sizeHint().width());
  }
  // Check boxes and radio buttons: indicator, spacing and text.
  return button->sizeHint().width();
}

// Each visible section with non-empty header text adds one to checked, and fails when narrower
// than its text plus the header margin on both sides (text 50, margin 3: needs 56). The failure
// names the view, not the header. A hidden header or one without a model checks nothing.
void checkHeader(const QWidget* view, const QHeaderView* header, QStringList& cut, int& checked) {
  const QAbstractItemModel* model = header->model();
  if (!model || header->isHidden()) return;
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section)) continue;
    const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    ++checked;
    if (header->sectionSize(section) < header->fontMetrics().horizontalAdvance(text) + 2 * margin)
      cut << named(view, text, "header narrower than its text");
  }
}

}  // namespace

// Moves the rectangle into each parent's coordinates in turn, and every parent's rectangle must
// contain all of it. Example: a 100-wide child at x 250 in a 300-wide parent spans 250 to 349 and
// is not whole. The walk stops below the window, so the window itself clips nothing, and a widget
// that is a window is always whole.
bool isWhole(const QWidget* widget) {
  QRect rect = widget->rect();
  for (const QWidget* child = widget; child->parentWidget() && !child->isWindow(); child = child->parentWidget()) {
    rect.moveTopLeft(child->mapToParent(rect.topLeft()));
    if (!child->parentWidget()->rect().contains(rect)) return false;
  }
  return true;
}

bool showsItsTextWhole(const QLabel* label) {
  // With word wrap, the label's height must reach the height it needs at its current width;
  // otherwise the one-line advance must fit the contents width less the margin on each side.
  if (label->wordWrap()) return label->height() >= label->heightForWidth(label->width());
  return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width() - 2 * label->margin();
}

TextCheck checkTexts(const QWidget* window, const QStringList& allColumnsInView) {
  TextCheck result;
  QStringList& cut = result.cut;
  // findChildren searches recursively, so widgets at any depth are visited; a widget under a
  // hidden parent is not visible and is skipped as well.
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      // Empty and rich-text labels are neither measured nor counted in checked.
      if (label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
      ++result.checked;
      if (!isWhole(label))
        cut << named(label, label->text(), "cut by its parent");
      else if (!showsItsTextWhole(label))
        cut << named(label, label->text(), "text longer than the label");
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      const auto* tool = qobject_cast<const QToolButton*>(button);
      // Buttons without text, and tool buttons showing only their icon, are checked for clipping
      // only and not counted; their line shows the tool tip in place of the text.
      if (button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)) {
        if (!isWhole(button)) cut << named(button, button->toolTip(), "cut by its parent");
        continue;
      }
      ++result.checked;
      if (!isWhole(button))
        cut << named(button, button->text(), "cut by its parent");
      else if (button->width() < buttonNeeds(button))
        cut << named(button, button->text(), "narrower than its text");
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      ++result.checked;
      // The style computes the edit field's rectangle from an option filled from this combo, so
      // the arrow's width is left out of the comparison below.
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      const QRect field =
          combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      if (!isWhole(combo)) cut << named(combo, combo->currentText(), "cut by its parent (the arrow too)");
      // A shortened entry counts as whole when the list offers it as its hint.
      else if (field.width() < combo->fontMetrics().horizontalAdvance(combo->currentText()) &&
               combo->toolTip() != combo->currentText())
        cut << named(combo, combo->currentText(), "entry wider than the list");
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      if (group->title().isEmpty()) continue;
      // Only titled boxes count; the box must be at least the drawn title width plus 16 wide.
      ++result.checked;
      if (!isWhole(group))
        cut << named(group, group->title(), "cut by its parent");
      else if (group->width() < textWidth(group, group->title()) + 16)
        cut << named(group, group->title(), "title longer than the box");
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
      // Every tab counts once; if the bar is clipped by its parents, each of its tabs is reported
      // out of view.
      for (int i = 0; i < tabs->count(); ++i) {
        ++result.checked;
        if (!tabs->rect().contains(tabs->tabRect(i)) || !isWhole(tabs))
          cut << named(tabs, tabs->tabText(i), "tab out of view");
        else if (tabs->tabRect(i).width() < textWidth(tabs, tabs->tabText(i)))
          cut << named(tabs, tabs->tabText(i), "tab narrower than its text");
      }
    } else if (const auto* view = qobject_cast<const QTableView*>(widget)) {
      // The view itself adds nothing to checked; only its header sections do.
      if (!isWhole(view)) cut << named(view, QString(), "cut by its parent");
      checkHeader(view, view->horizontalHeader(), cut, result.checked);
      // Only views whose object name is listed must fit every column: a visible horizontal scroll
      // bar, or a header longer than the viewport, fails.
      if (allColumnsInView.contains(view->objectName())) {
        const QHeaderView* header = view->horizontalHeader();
        if (view->horizontalScrollBar()->isVisible() || header->length() > view->viewport()->width())
          cut << named(view, QString(), "columns out of view");
      }
    }
  }
  return result;
}
