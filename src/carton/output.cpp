// What leaves the carton designer: the design image (the view with the
// carton summary beside it, as a JPEG file) and the hand-over of the carton
// to the cargo editor as a new cargo.
#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>

#include "app/form.h"
#include "carton/design_image.h"
#include "carton/handlers.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/files.h"

namespace tov {

namespace carton {

QImage composeDesignImage(const QImage& picture, const std::string& text, bool pattern) {
    const int column = pattern ? 295 : 560;
    const double fontSize = pattern ? 14.55 : 28;
    const int margin = pattern ? 10 : 20;
    const int w = picture.width() + column, h = std::max(picture.height(), 1);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0xFF, 0xFF, 0xFF));
    QPainter p(&img);
    p.drawImage(0, 0, picture);
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(fontSize + 0.5));
    p.setFont(font);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    const QRectF r(QPointF(picture.width(), margin), QPointF(w - margin, h - margin));
    // A line longer than the column ends with "..." at its margin.
    QString lines = QString::fromStdString(gfx::elideLines(text, r.width(), font, &img));
    lines.replace('\r', '\n');
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, lines);
    return img;
}

bool saveJpeg(const QImage& img, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "JPG")) return false;
    return files::writeFileAtomic(path, bytes.toStdString());
}

}  // namespace carton

std::string CartonHandlers::designImageFolder() const {
    return f.documentsFolder + "/Tovrena/Report/Carton Design";
}

void CartonHandlers::Button42Click() {
    Dialogs& d = app().dialogs();
    f.PanelPartition.setVisible(false);
    f.ColorListBox2.setVisible(false);

    const bool pattern = f.SpeedButton19.isPressed();
    QImage picture = pattern ? f.ImageCTN.picture() : f.Viewport3D2.picture();
    if (picture.isNull()) {
        const Surface& view = pattern ? f.ImageCTN : f.Viewport3D2;
        picture = QImage(std::max(view.pixelWidth(), 1), std::max(view.pixelHeight(), 1), QImage::Format_RGB32);
        picture.fill(QColor(0xFF, 0xFF, 0xFF));
    }
    const QImage image = carton::composeDesignImage(picture, summaryText(), pattern);
    f.Button42.setFocus();

    // The ID names the file inside the design folder and nothing else.
    const std::string id = f.Edit68.text();
    if (!id.empty() && !files::isSafeRelativeName(id, false)) {
        d.showMessage("Invalid ID : \r" + id + "\rAn ID can not hold / \\ .. or control characters.");
        return;
    }
    const std::string folder = designImageFolder();
    // The design folder and the file inside it are reached through the same
    // checked path as shipment files: a symbolic link in the folder's place
    // is refused and nothing is written.
    const std::string name = id + (pattern ? " - Pattern Design.jpg" : " - Layout Design.jpg");
    const std::string reportFolder = f.documentsFolder + "/Tovrena/Report";
    auto checked = [&] { return files::pathInside(reportFolder, "Carton Design/" + name, "", true).has_value(); };
    if (files::linkExists(folder)) {
        d.showMessage("Can not save to " + folder + "\rA symbolic link stands on the way; nothing was saved.");
        return;
    }
    const std::string path = folder + "/" + name;
    if (!checked() || !files::forceDirectories(folder) || !checked() || !carton::saveJpeg(image, path)) {
        d.showMessage("Can not save file\r" + path);
        return;
    }
    d.showMessage("Save to " + folder);
}

void CartonHandlers::Button35Click() {
    f.PanelPartition.setVisible(false);
    f.ColorListBox2.setVisible(false);
    // The cargo list as entering the Cargo Database page makes it.
    if (f.Edit24.text().empty()) {
        f.Edit24.setText("0");
        f.ListCargo.click();
        if (f.Edit24.text() == "0") {
            f.Button16.click();
            f.ListCargo.click();
        }
    }
    f.Drawcargo.click();
    f.DrawCTN.click();
    if (!app().dialogs().confirm("Please confirm to\rsend this carton to save as new cargo ?")) return;

    f.isBox.setChecked(true);
    f.Edit4.setText(f.Edit68.text());
    f.Edit21.setText(f.Edit67.text());
    f.Edit45.setText(f.Edit52.text());
    f.CargoL.setValue(f.NumberBox13.value());
    f.CargoW.setValue(f.NumberBox14.value());
    f.CargoH.setValue(f.NumberBox15.value());
    f.CargoNW.setValue(f.NumberBox19.value());
    f.CargoGW.setValue(f.NumberBox18.value());
    for (CheckBox* c : {&f.CheckBox10, &f.CheckBox11, &f.CheckBox12}) c->setChecked(true);
    f.Mof.setChecked(false);
    f.NoTop.setChecked(false);
    f.MaxStack.setValue(99);
    f.Pack.setValue(f.QTYPCTN.value());
    f.ColorButton1.setColor(f.ColorButton2.color());
    f.Drawcargo.click();
    f.TabControl3.setActiveTab(f.TabCargoDatabase);
}

}  // namespace tov
