#pragma once

// Resource strings of the exchange formats: X(identifier, "English text").
#define WH_RS_EXCHANGE(X) \
  X(rscsvopendialogtitle, "Open CSV file") \
  X(rscsvopendialogfilter, "csv file|*.csv") \
  X(rsvok2original, "Original") \
  X(rsvok2converted, "Converted") \
  X(rsvok2opendialogtitle, "Open Wortholm 4.3 file") \
  X(rsvok2opendialogfilter, "Wortholm 4.3 file (*.vok2)|*.vok2") \
  X(rsvok2atleastoneentry, "There must remain at least one entry.") \
  X(rsvok2clearrulesquestion, "Do you really want to clear the table with the conversion rules?") \
  X(rsvok2filenamevok2empty, "Please enter a filename for the vok2 file.") \
  X(rsvok2filedoesnotexist, "The .vok2 file does not exist.") \
  X(rsvok2erroropeningxml, "There was an error while loading the XML file.") \
  X(rsvok2filenamecsvempty, "Please enter a filename for the CSV file.") \
  X(rsvok2csvalreadyexists, "CSV file already exists! Overwrite?") \
  X(rsvok2exportfilenotsaved, "Output file not saved.") \
  X(rsvok2errorwritingcsvfile, "There was an error while writing the CSV file.") \
  X(rsvok2exportfilesuccessfullysaved, "Output file successfully saved.") \
  X(rsrulesopendialogtitle, "Select conversion rules file") \
  X(rsrulesopendialogfilter, "Conversion rules (*.rules)|*.rules") \
  X(rsrulesfilealreadyexistsoverwrite, "Conversion rules file already exists! Overwrite?") \
  X(rsrulesfilenotsaved, "Conversion rules not saved.") \
  X(rsrulesfilesaved, "Conversion rules successfully saved.") \
  X(rsmergeatleasttwoinputfiles, "Please select at least two distinct files to merge.") \
  X(rsmergeoutputfilenameempty, "The output file name can't be empty. Please select a file name.") \
  X(rsmergeinputnotafile, "Input file #%s: %s") \
  X(rsmisctab, "(TAB)") \
  X(rsmessageboxenterfilename, "Please enter a file name!") \
  X(rsmiscfileerrormaybeopen, "The file cannot be loaded. Maybe is it in use by another program?") \
  X(rscsvimportfile, "File:") \
  X(rscsvimportcolumn, "column") \
  X(rscsvimportselectcolumnlanguage1, "Please select column for \"Language 1\"!") \
  X(rscsvimportselectcolumnlanguage2, "Please select column for \"Language 2\"!") \
  X(rscsvimportselectcolumnlesson, "Please select column for \"Lesson\"!") \
  X(rscsvimportnocheckboxes, \
    "All vocabulary items are unselected! Select at least one vocabulary item to do the import!") \
  X(rscsvimportnolessonname, "Please enter a name for the new lesson!") \
  X(rscsvimportemptylessonnames, "Empty lesson names are not allowed!") \
  X(rscsvimportreading, "Reading the CSV file...") \
  X(rscsvimportimporting, "Importing vocabulary...") \
  X(rsoutputcolumns, "Columns") \
  X(rsoutputhowmanyselected, "Number of selected vocabulary items:") \
  X(rsoutputnovocabulary, "There are no vocabulary items selected!") \
  X(rsoutputnocolumnselected, "Please select at least one column!") \
  X(rsoutputcsvexportcompleted, "The CSV export is completed.") \
  X(rsoutputhtmlopendialogtitle, "Save HTML file") \
  X(rsoutputhtmlopendialogfilter, "HTML file|*.html;*.htm") \
  X(rsoutputhtmlexportcompleted, "The HTML export is completed.") \
  X(rsoutputfilenotwritten, "The file could not be written.") \
  X(rsoutputtestsheet, "Test sheet:") \
  X(rsoutputtestsheetnone, "No test sheet") \
  X(rsoutputtestsheetblank2, "Leave the language 2 column empty") \
  X(rsoutputtestsheetblank1, "Leave the language 1 column empty") \
  X(rsoutputtestsheetcolumnmissing, "For a test sheet, the column to be left empty must be chosen.") \
  X(rsoutputanswers, "Answers") \
  X(rsoutputexamname, "Name:") \
  X(rsoutputexamdate, "Date:") \
  X(rsoutputexamscore, "Score:") \
  X(rsmergejoinedlesson, \
    "Precheck: lesson \"%s\" of file #%s (LessonsID=%s) is joined with the one of the same name from file #%s " \
    "(LessonsID=%s).") \
  X(rsconversiontoolong, \
    "The conversion rules make the text grow too much (a field beyond 1 MB or all texts beyond eight times their " \
    "length). The conversion was stopped; nothing was changed.")
