/*
 * Implements both printers behind the shared interface. SystemPrinter keeps a QPrinter and a
 * QPainter in its private State: begin() creates both for the default printer, drawPage() paints
 * onto the painter, newPage() advances the printer, and end() finishes and drops the painter.
 * MemoryPrinter records each run as a list of page images in `documents`. Every failure leaves its
 * message for lastError().
 */
#include "platform/printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tov {

struct SystemPrinter::State {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
};

SystemPrinter::SystemPrinter() : s_(std::make_unique<State>()) {}
// Ends a run left open. The painter is declared after the printer, so it is also destroyed before
// the printer it paints on.
SystemPrinter::~SystemPrinter() {
    if (s_->painter && s_->painter->isActive()) s_->painter->end();
}

// For example, (2, false) gives the default-printer text, (0, false) the install text, and any
// count with true gives an empty string.
std::string printerMissingMessage(int installedPrinters, bool defaultPrinter) {
    if (defaultPrinter) return {};
    if (installedPrinters > 0) return "No default printer is set. Choose a default printer to print reports.";
    return "No printer is available. Install a printer to print reports.";
}

bool SystemPrinter::available() const { return !QPrinterInfo::defaultPrinter().isNull(); }

std::string SystemPrinter::missingMessage() const {
    return printerMissingMessage(static_cast<int>(QPrinterInfo::availablePrinterNames().size()), available());
}

bool SystemPrinter::begin(int dotsPerInch) {
    if (!available()) {
        error_ = missingMessage();
        return false;
    }
    s_->printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    s_->printer->setResolution(dotsPerInch);
    // With full page, the painter's origin is the paper corner, not the margin.
    s_->printer->setFullPage(true);
    s_->painter = std::make_unique<QPainter>();
    if (!s_->painter->begin(s_->printer.get())) {
        error_ = "The printer " + s_->printer->printerName().toStdString() + " cannot start printing.";
        // Without a painter, drawPage() and end() treat the run as not started.
        s_->painter.reset();
        return false;
    }
    return true;
}

bool SystemPrinter::drawPage(const QImage& page) {
    if (!s_->painter || !s_->painter->isActive()) {
        error_ = "The printer is not printing.";
        return false;
    }
    // The full page in device pixels at the set resolution. The image is stretched over it,
    // whatever its aspect ratio.
    const QRect target = s_->printer->pageLayout().fullRectPixels(s_->printer->resolution());
    s_->painter->setRenderHint(QPainter::SmoothPixmapTransform);
    s_->painter->drawImage(QRect(0, 0, target.width(), target.height()), page, page.rect());
    return true;
}

bool SystemPrinter::newPage() {
    if (!s_->printer || !s_->printer->newPage()) {
        error_ = "The printer cannot start a new page.";
        return false;
    }
    return true;
}

bool SystemPrinter::end() {
    // end() without a started painter reports success.
    if (!s_->painter) return true;
    const bool ok = s_->painter->end();
    s_->painter.reset();
    if (!ok) error_ = "The printer could not finish the document.";
    return ok;
}

bool MemoryPrinter::begin(int dotsPerInch) {
    if (!present) {
        error = "No printer is installed.";
        return false;
    }
    dpi = dotsPerInch;
    open = true;
    pageStarted_ = true;
    // A new document holds one empty page slot, which drawPage() fills; newPage() appends the next
    // slot.
    documents.emplace_back();
    documents.back().emplace_back();
    return true;
}

bool MemoryPrinter::drawPage(const QImage& page) {
    if (!open) return false;
    ++drawn_;
    // drawn_ is counted before the test, so failAtPage 1 fails the first draw and 0 never matches.
    if (failAtPage == drawn_) {
        error = "The printer reported an error.";
        return false;
    }
    documents.back().back() = page.copy();
    return true;
}

bool MemoryPrinter::newPage() {
    if (!open) return false;
    documents.back().emplace_back();
    return true;
}

bool MemoryPrinter::end() {
    open = false;
    return true;
}

}  // namespace tov
