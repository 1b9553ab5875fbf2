#include "app/form.h"

namespace tov {

TForm1::TForm1(std::string documentsFolder) : documentsFolder(std::move(documentsFolder)) {
    // Event bindings of the whole window, then window creation.
    shell.bind();
    navigation.bind();
    input.bind();
    records.bind();
    calc.bind();
    view3d.bind();
    files.bind();
    reports.bind();
    carton.bind();
    fire([this] { shell.FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::show() {
    fire([this] { shell.FormShow(); });
}

void TForm1::activate() {
    fire([this] { shell.FormActivate(); });
}

void TForm1::stopForClose() {
    fire([this] { calc.stopForClose(); });
}

bool TForm1::close() {
    // Whatever the answer, calculations may start again afterwards.
    calc.closing = false;
    bool allowed = true;
    fire([&] { allowed = shell.FormCloseQuery(); });
    if (allowed) fire([this] { shell.FormClose(); });
    return allowed;
}

}  // namespace tov
