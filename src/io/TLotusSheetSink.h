/*
 * Declares the sink that TLotusReader passes to libwps while it parses a worksheet. libwps calls
 * the open, close and insert members in document order, and the sink builds one TImportSheet per
 * openSheet call. Only the sheet, row, cell and plain-text callbacks do any work. The others are
 * empty, so charts, styles, frames and drawings leave no trace, and sheets is read once parse has
 * returned.
 */
#pragma once

#include <librevenge/librevenge.h>
#include <vector>

#include "io/TImportReader.h"

// Collects the sheets and cells that libwps reports while parsing a Lotus,
// Symphony or Quattro file. Numbers come from "librevenge:value" read with
// getDouble(); dates and times from their year/month/day and
// hours/minutes/seconds properties; text from the paragraphs of a cell.
class TLotusSheetSink : public librevenge::RVNGSpreadsheetInterface {
public:
    using RVNGPropertyList = librevenge::RVNGPropertyList;
    using RVNGString = librevenge::RVNGString;

    // One entry per openSheet, in file order; rows are indexed by sheet row number, so rows the
    // file skips stay empty.
    std::vector<TImportSheet> sheets;

    // Appends a sheet and resets the row; cells reported before any sheet are not stored.
    void openSheet(const RVNGPropertyList& props) override;
    void closeSheet() override;
    // Takes the row from the properties, keeping the running row when absent, and restarts columns
    // at 0.
    void openSheetRow(const RVNGPropertyList& props) override;
    // Advances the row so a next row without a row property lands on the following line.
    void closeSheetRow() override;
    // Resets the collected text and value, then decodes date, time, boolean or number values from
    // the properties.
    void openSheetCell(const RVNGPropertyList& props) override;
    // Stores the cell unless it is empty, then moves the column past all its repeats.
    void closeSheetCell() override;
    // These four append to the open cell's text and drop anything outside a cell.
    void insertTab() override;
    void insertSpace() override;
    void insertText(const RVNGString& text) override;
    void insertLineBreak() override;

    // Everything else a spreadsheet can hold is of no use to the import.
    void setDocumentMetaData(const RVNGPropertyList&) override {}
    // TLotusReader makes a fresh sink for every Open, so starting a document needs no reset.
    void startDocument(const RVNGPropertyList&) override {}
    void endDocument() override {}
    void definePageStyle(const RVNGPropertyList&) override {}
    void defineEmbeddedFont(const RVNGPropertyList&) override {}
    void openPageSpan(const RVNGPropertyList&) override {}
    void closePageSpan() override {}
    void openHeader(const RVNGPropertyList&) override {}
    void closeHeader() override {}
    void openFooter(const RVNGPropertyList&) override {}
    void closeFooter() override {}
    void defineSheetNumberingStyle(const RVNGPropertyList&) override {}
    void defineChartStyle(const RVNGPropertyList&) override {}
    void openChart(const RVNGPropertyList&) override {}
    void closeChart() override {}
    void openChartTextObject(const RVNGPropertyList&) override {}
    void closeChartTextObject() override {}
    void openChartPlotArea(const RVNGPropertyList&) override {}
    void closeChartPlotArea() override {}
    void insertChartAxis(const RVNGPropertyList&) override {}
    void openChartSerie(const RVNGPropertyList&) override {}
    void closeChartSerie() override {}
    void defineParagraphStyle(const RVNGPropertyList&) override {}
    // Paragraph boundaries add nothing to a cell's text, so two paragraphs in one cell run
    // together.
    void openParagraph(const RVNGPropertyList&) override {}
    void closeParagraph() override {}
    void defineCharacterStyle(const RVNGPropertyList&) override {}
    void openSpan(const RVNGPropertyList&) override {}
    void closeSpan() override {}
    void openLink(const RVNGPropertyList&) override {}
    void closeLink() override {}
    void defineSectionStyle(const RVNGPropertyList&) override {}
    void openSection(const RVNGPropertyList&) override {}
    void closeSection() override {}
    void insertField(const RVNGPropertyList&) override {}
    void openOrderedListLevel(const RVNGPropertyList&) override {}
    void openUnorderedListLevel(const RVNGPropertyList&) override {}
    void closeOrderedListLevel() override {}
    void closeUnorderedListLevel() override {}
    void openListElement(const RVNGPropertyList&) override {}
    void closeListElement() override {}
    void openFootnote(const RVNGPropertyList&) override {}
    void closeFootnote() override {}
    void openComment(const RVNGPropertyList&) override {}
    void closeComment() override {}
    void openFrame(const RVNGPropertyList&) override {}
    void closeFrame() override {}
    void insertBinaryObject(const RVNGPropertyList&) override {}
    void openTextBox(const RVNGPropertyList&) override {}
    void closeTextBox() override {}
    void openTable(const RVNGPropertyList&) override {}
    void openTableRow(const RVNGPropertyList&) override {}
    void closeTableRow() override {}
    void openTableCell(const RVNGPropertyList&) override {}
    void closeTableCell() override {}
    void insertCoveredTableCell(const RVNGPropertyList&) override {}
    void closeTable() override {}
    void openGroup(const RVNGPropertyList&) override {}
    void closeGroup() override {}
    void defineGraphicStyle(const RVNGPropertyList&) override {}
    void drawRectangle(const RVNGPropertyList&) override {}
    void drawEllipse(const RVNGPropertyList&) override {}
    void drawPolygon(const RVNGPropertyList&) override {}
    void drawPolyline(const RVNGPropertyList&) override {}
    void drawPath(const RVNGPropertyList&) override {}
    void drawConnector(const RVNGPropertyList&) override {}
    void insertEquation(const RVNGPropertyList&) override {}

private:
    // True between openSheet and closeSheet; cells outside a sheet are dropped.
    bool inSheet_ = false;
    // True between openSheetCell and closeSheetCell; gates the insert calls.
    bool inCell_ = false;
    // Zero-based position of the current cell, carried forward when libwps omits it.
    int row_ = 0;
    int col_ = 0;
    // Number of adjacent columns the current cell fills; at least 1.
    int repeat_ = 1;
    // Typed value of the open cell; it stays ikEmpty unless openSheetCell recognises a type.
    TImportCell cell_;
    QString text_;
};
