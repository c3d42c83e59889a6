/*
 * Pictures read a file's bytes and decode them with QImage, or wrap an existing image. The image
 * sits behind a shared pointer, and an empty picture reports zero width and height.
 */
#include "ui/picture.h"

#include <QImage>
#include <QString>

#include "platform/text_file.h"
#include "runtime/runtime_error.h"
#include "ui/ui_errors.h"

namespace vx::ui {

Picture Picture::Load(const std::filesystem::path& file) {
  const std::string bytes = platform::ReadBinaryFile(file, platform::FileUse::Picture);
  auto image = std::make_shared<QImage>(QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                         static_cast<int>(bytes.size())));
  // Bytes that don't decode throw rather than give an empty picture.
  if (image->isNull()) throw InvalidPicture();
  Picture p;
  p.image_ = std::move(image);
  return p;
}

Picture Picture::FromImage(const QImage& image) {
  Picture p;
  // A null image leaves the picture empty, as a default one.
  if (!image.isNull()) p.image_ = std::make_shared<QImage>(image);
  return p;
}

int Picture::WidthPixels() const { return image_ ? image_->width() : 0; }
int Picture::HeightPixels() const { return image_ ? image_->height() : 0; }

}  // namespace vx::ui
