/*
 * A modal dialog for correcting one vocabulary item's seven texts: both language entries, their
 * synonyms and pronunciations, and a comment. showMe calls prepare, which loads the item by id,
 * applies the configured font, fills the fields and sets the language captions and icons, then
 * runs the dialog. BitBtnSaveClick checks that both language texts are non-blank and writes
 * trimmed texts back only when some field differs from its stored text. Window and button texts
 * are held as lambdas in m_texts and applied again whenever a language change event arrives.
 */
#include "editing/ui/form_correct.h"

#include <array>
#include <iterator>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "base/ui/long_text_field.h"
#include "data/icon_text.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "resources/resource_strings.h"

namespace {

// Tab moves focus to the next field instead of inserting a tab character.
LongTextField* memo(QWidget* parent, const char* name) {
  auto* m = new LongTextField(parent);
  m->setObjectName(QString::fromLatin1(name));
  m->setTabChangesFocus(true);
  return m;
}

QLabel* label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

// Captions go in grid column 0 and the two languages in columns 1 and 2. Rows 1 to 3 hold the
// paired fields, row 4 holds the comment spanning both language columns, and row 5 holds the
// buttons; rows 1 to 4 share spare height equally.
TFormCorrect::TFormCorrect(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCorrect"));
  // Texts are set through lambdas held in m_texts, which changeEvent runs again on every language
  // change.
  m_texts.add([this] { setWindowTitle(tr("Correct vocabulary")); });
  setMinimumSize(720, 490);
  resize(720, 490);

  auto* root = new QGridLayout(this);
  auto header = [this](QLabel*& text, QLabel*& image, const char* textName, const char* imageName) {
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    image = label(panel, imageName);
    image->setFixedSize(20, 12);
    text = label(panel, textName);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    row->addWidget(image);
    row->addWidget(text, 1);
    return panel;
  };
  m_header1 = header(m_language1, m_image1, "LabelLanguage1", "ImageLanguage1");
  m_header2 = header(m_language2, m_image2, "LabelLanguage2", "ImageLanguage2");
  root->addWidget(m_header1, 0, 1);
  root->addWidget(m_header2, 0, 2);

  m_vocabulary = label(this, "LabelVocabulary");
  m_synonyms = label(this, "LabelSynonyms");
  m_pronunciation = label(this, "LabelPronunciation");
  m_commentLabel = label(this, "LabelComment");
  m_memoLanguage1 = memo(this, "MemoLanguage1");
  m_memoLanguage2 = memo(this, "MemoLanguage2");
  m_memoSynonyms1 = memo(this, "MemoSynonyms1");
  m_memoSynonyms2 = memo(this, "MemoSynonyms2");
  m_memoPronunciation1 = memo(this, "MemoPronunciation1");
  m_memoPronunciation2 = memo(this, "MemoPronunciation2");
  m_memoComment = memo(this, "MemoComment");
  const std::tuple<QLabel*, QPlainTextEdit*, QPlainTextEdit*> rows[] = {
      {m_vocabulary, m_memoLanguage1, m_memoLanguage2},
      {m_synonyms, m_memoSynonyms1, m_memoSynonyms2},
      {m_pronunciation, m_memoPronunciation1, m_memoPronunciation2}};
  int r = 1;
  for (const auto& [caption, left, right] : rows) {
    root->addWidget(caption, r, 0, Qt::AlignTop);
    root->addWidget(left, r, 1);
    root->addWidget(right, r, 2);
    root->setRowStretch(r, 1);
    ++r;
  }
  root->addWidget(m_commentLabel, r, 0, Qt::AlignTop);
  root->addWidget(m_memoComment, r, 1, 1, 2);
  root->setRowStretch(r, 1);
  root->setColumnStretch(1, 1);
  root->setColumnStretch(2, 1);

  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton(this);
  cancel->setObjectName(QStringLiteral("BitBtnCancel"));
  // Only save is the default button; cancel has auto-default off, so it does not become the
  // default when it gets focus.
  cancel->setAutoDefault(false);
  auto* save = new QPushButton(this);
  m_texts.add([this, cancel, save] {
    cancel->setText(tr("&Cancel"));
    save->setText(tr("&Save vocabulary!"));
  });
  save->setObjectName(QStringLiteral("BitBtnSave"));
  save->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  root->addLayout(buttons, r + 1, 0, 1, 3);

  // Cancel rejects, so showMe returns false and nothing is written.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &TFormCorrect::BitBtnSaveClick);
}

TFormCorrect::~TFormCorrect() = default;

void TFormCorrect::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) m_texts.retranslate();
  QDialog::changeEvent(event);
}

// Stores the id for the later save, loads the item and fills the seven fields. The configured font
// family replaces the default unless its name is "default", and a size of 0 or less keeps the
// default size.
void TFormCorrect::prepare(qint64 vocabularyId) {
  m_vocabularyId = vocabularyId;
  TVocabularyItem item;
  db_loadVocabularyItem(vocabularyId, item);
  const std::pair<LongTextField*, QString> texts[] = {
      {m_memoLanguage1, item.Language1},           {m_memoLanguage2, item.Language2},
      {m_memoSynonyms1, item.Synonyms1},           {m_memoSynonyms2, item.Synonyms2},
      {m_memoPronunciation1, item.Pronunciation1}, {m_memoPronunciation2, item.Pronunciation2},
      {m_memoComment, item.Comment}};
  QFont font = m_memoLanguage1->font();
  if (const QString name = getFontName(); name != QLatin1String("default")) font.setFamily(name);
  if (const int size = getFontSize(); size > 0) font.setPointSize(size);
  for (const auto& [memo, text] : texts) {
    memo->setFont(font);  // before the text, which is then laid out once
    memo->setFieldText(text);
  }

  const TSettings settings = db_createSettingsRecord();
  m_language1->setText(getLanguageDescription(true));
  m_language2->setText(getLanguageDescription(false));
  const QColor background = palette().color(QPalette::Window);
  // Each language icon is drawn into a 20 by 12 image pre-filled with the window colour, so an
  // empty icon text leaves a plain patch of background.
  for (const auto& [image, pixels] : {std::pair{m_image1, settings.IconLanguage1}, std::pair{m_image2, settings.IconLanguage2}}) {
    QImage picture(20, 12, QImage::Format_RGB32);
    picture.fill(background);
    if (!pixels.isEmpty()) convertTextToImage(picture, pixels, background, 20, 12);
    image->setPixmap(QPixmap::fromImage(picture));
  }
  m_vocabulary->setText(rs::rsmiscprefixvocabularyitem() + QLatin1Char(':'));
  m_synonyms->setText(rs::rsmiscprefixsynonyms() + QLatin1Char(':'));
  m_pronunciation->setText(rs::rsmiscprefixpronunciation() + QLatin1Char(':'));
  m_commentLabel->setText(rs::rsmiscprefixcomment() + QLatin1Char(':'));
}

// True only when BitBtnSaveClick reached accept().
bool TFormCorrect::showMe(qint64 vocabularyId) {
  prepare(vocabularyId);
  return exec() == QDialog::Accepted;
}

// Focus goes to the first language field each time the dialog is shown.
void TFormCorrect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_memoLanguage1->setFocus();
}

// Reads the seven fields in a fixed order and notes whether any differs from its stored text. Both
// language texts must be non-blank after trimming, even when nothing was edited; otherwise an
// error is shown and the dialog stays open.
void TFormCorrect::BitBtnSaveClick() {
  const LongTextField* fields[] = {m_memoLanguage1,      m_memoLanguage2,      m_memoSynonyms1, m_memoSynonyms2,
                                   m_memoPronunciation1, m_memoPronunciation2, m_memoComment};
  std::array<QString, std::size(fields)> texts;
  bool edited = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = fields[i]->fieldText();
    edited = edited || texts[i] != fields[i]->storedText();
  }
  if (trimText(texts[0]).isEmpty() || trimText(texts[1]).isEmpty()) {
    showErrorMessage(rs::rscorrectnovocabularyitem());
    return;
  }
  // Nothing edited, nothing written: the stored texts stay exactly as they
  // are, blanks at their ends included.
  if (!edited) {
    accept();
    return;
  }
  // The record is reloaded by id, so its other fields are written back as stored and only the
  // seven trimmed texts are replaced; targets must keep the same order as fields.
  TVocabularyItem item;
  db_loadVocabularyItem(m_vocabularyId, item);
  QString* targets[] = {&item.Language1,      &item.Language2,      &item.Synonyms1, &item.Synonyms2,
                        &item.Pronunciation1, &item.Pronunciation2, &item.Comment};
  for (std::size_t i = 0; i < texts.size(); ++i) *targets[i] = trimText(texts[i]);
  db_updateVocabularyItem(item);
  accept();
}
