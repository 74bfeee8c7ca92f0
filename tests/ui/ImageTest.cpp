/*
 * Exercises Image end to end: building images from bit matrices and solid colours, decoding PNG
 * and JPEG bytes, loading named images from a resource folder, drawing through an ImageContext
 * with blend modes, clips and stretchable caps, and snapshotting a view tree. The JPEG inputs come
 * from libjpeg, and the size-rewriting helpers alter only the dimensions in a file's header, so a
 * decoder must refuse the file from those dimensions alone. Tests that point Bundle at a temporary
 * folder go through useResources, which makes TearDown restore the source resources afterwards.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "support/TestEnvironment.h"

#include <BarcodeFormat.h>
#include <BitMatrix.h>
#include <MultiFormatWriter.h>
#include <ReadBarcode.h>

#include <cstdio>
#include <fstream>

#include <jpeglib.h>

using namespace platform;

namespace {

// True when each of the four channels, alpha included, differs by at most the tolerance.
bool near(const Color& a, const Color& b, double tolerance = 0.02) {
    return std::fabs(a.red() - b.red()) <= tolerance && std::fabs(a.green() - b.green()) <= tolerance &&
           std::fabs(a.blue() - b.blue()) <= tolerance && std::fabs(a.alpha() - b.alpha()) <= tolerance;
}

// Encodes a width x height JPEG of one RGB colour in memory; quality 95 keeps the decoded colour
// within the tests' tolerance.
Data encodeJpeg(int width, int height, int r, int g, int b) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    // libjpeg requires the input colour space to be set before jpeg_set_defaults, which picks its
    // defaults from it.
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[3 * x] = static_cast<unsigned char>(r);
        row[3 * x + 1] = static_cast<unsigned char>(g);
        row[3 * x + 2] = static_cast<unsigned char>(b);
    }
    // Every scanline is the same row, since the picture is one colour.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Data bytes(buffer, buffer + size);
    // libjpeg allocated the output buffer with malloc, so it is freed once its bytes have been
    // copied.
    free(buffer);
    return bytes;
}

class ImageTest : public uitest::UiTest {
protected:
    // Clears the named-image cache first so no image from the temporary folder outlives it, and
    // points Bundle back at the source resources only if a test moved it.
    void TearDown() override {
        Image::clearNamedImageCache();
        if (m_configured)
            Bundle::configure(testsupport::sourceDir() / "resources");
        UiTest::TearDown();
    }
    void useResources(const std::filesystem::path& folder) {
        Bundle::configure(folder);
        // Without clearing the cache, names already loaded from the previous folder would still be
        // served.
        Image::clearNamedImageCache();
        m_configured = true;
    }
    bool m_configured = false;
};

TEST_F(ImageTest, Code128MatrixBecomesAnImageThatDecodesBackToItsText) {
    const std::string number = "6006491234567";
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Code128);
    const ZXing::BitMatrix matrix = writer.encode(number, 200, 200);
    auto image = Image::imageFromBitMatrix(matrix.width(), matrix.height(),
                                           [&](int x, int y) { return matrix.get(x, y); });
    ASSERT_TRUE(image);
    // The image has one pixel per matrix module, so its size in pixels matches the matrix.
    EXPECT_EQ(matrix.width(), image->pixelWidth());
    EXPECT_EQ(matrix.height(), image->pixelHeight());
    EXPECT_EQ(Color::whiteColor(), image->pixelColor(0, 0)); // quiet zone

    // Decode from the image's own pixels.
    const auto png = image->pngData();
    auto decoded = Image::imageWithData(png);
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(decoded->pixelWidth()) * decoded->pixelHeight());
    for (int y = 0; y < decoded->pixelHeight(); ++y)
        for (int x = 0; x < decoded->pixelWidth(); ++x)
            grey[static_cast<std::size_t>(y) * decoded->pixelWidth() + x] =
                static_cast<std::uint8_t>(decoded->pixelColor(x, y).red() * 255);
    ZXing::ImageView view(grey.data(), decoded->pixelWidth(), decoded->pixelHeight(),
                          ZXing::ImageFormat::Lum);
    const auto result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::Code128));
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(number, result.text());
}

TEST_F(ImageTest, NamedImagesComeFromTheResourcesOnceWithTheirScale) {
    testsupport::TempDir dir("images");
    std::filesystem::create_directories(dir.path() / "images");
    auto write = [](const std::filesystem::path& path, const ImagePtr& image) {
        const auto bytes = image->pngData();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    write(dir.path() / "images" / "icon_cart@2x.png", Image::imageWithColor(Color::redColor(), {20, 20}));
    write(dir.path() / "banner.png", Image::imageWithColor(Color::blueColor(), {30, 10}));
    useResources(dir.path());

    auto cart = Image::imageNamed("icon_cart");
    ASSERT_TRUE(cart);
    // The @2x suffix gives a scale of 2, so a 20x20-pixel file is 10x10 points.
    EXPECT_EQ(Size(10, 10), cart->size());
    EXPECT_EQ(2.0, cart->scale());
    // A second lookup by the same name returns the cached object itself.
    EXPECT_EQ(cart, Image::imageNamed("icon_cart"));
    EXPECT_NE(cart, Image::imageNamed("icon_cart.png")); // another name, another entry
    // The banner lies at the top of the resource folder rather than in images/ and is still found,
    // with its extension given.
    EXPECT_EQ(Size(30, 10), Image::imageNamed("banner.png")->size());
    // Missing names, and names that climb out of the resource folder, yield null.
    EXPECT_FALSE(Image::imageNamed("missing"));
    EXPECT_FALSE(Image::imageNamed("../banner"));
}

TEST_F(ImageTest, DecodesJpegAndPngAndRejectsOtherBytes) {
    auto source = Image::imageWithColor(Color(0.2, 0.4, 0.6, 1), {8, 8});
    auto png = Image::imageWithData(source->pngData());
    ASSERT_TRUE(png);
    // PNG is lossless, so the tolerance is tighter than for the JPEG below.
    EXPECT_TRUE(near(png->pixelColor(3, 3), Color(0.2, 0.4, 0.6, 1), 0.01));
    // A JPEG made with libjpeg: 16 x 8 pixels of one colour.
    Data jpeg = encodeJpeg(16, 8, 200, 100, 50);
    auto decoded = Image::imageWithData(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(16, decoded->pixelWidth());
    EXPECT_EQ(8, decoded->pixelHeight());
    EXPECT_TRUE(near(decoded->pixelColor(4, 4), Color::fromRGB255(200, 100, 50), 0.03));
    EXPECT_FALSE(Image::imageWithData(dataFromString("not an image")));
    EXPECT_FALSE(Image::imageWithData({0xFF, 0xD8, 0xFF, 0x00}));
}

// The PNG's size in its header, with the header's checksum made right again.
Data withPngSize(Data png, std::uint32_t width, std::uint32_t height) {
    const auto put = [&png](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    // Following the PNG layout, the 8-byte signature and the IHDR chunk's 4-byte length put the
    // chunk type at byte 12 and the width and height at 16 and 20, big-endian.
    put(16, width);
    put(20, height);
    std::uint32_t crc = 0xFFFFFFFFu;
    // The CRC-32 that PNG uses covers the chunk type and its 13 data bytes, bytes 12 to 28, and is
    // stored at 29 with its bits inverted.
    for (std::size_t i = 12; i < 29; ++i) { // the chunk's type and data
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}

// The JPEG's size in its frame header.
Data withJpegSize(Data jpeg, std::uint16_t width, std::uint16_t height) {
    // Finds the first baseline frame marker; the bound keeps every byte up to i + 8 inside the
    // data, and data without the marker comes back unchanged.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // After the marker come a 2-byte length and a 1-byte precision, then the height and
            // the width, big-endian, with the height first.
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    }
    return jpeg;
}

// A small picture from a server that says it is huge is refused before its pixels are allocated.
TEST_F(ImageTest, PicturesThatSayTheyAreHugeAreRefused) {
    const Data png = Image::imageWithColor(Color::whiteColor(), {8, 8})->pngData();
    const Data jpeg = encodeJpeg(16, 8, 200, 100, 50);
    struct Case {
        const char* name;
        Data bytes;
        bool decoded;
    };
    const Case cases[] = {
        {"png as it is", withPngSize(png, 8, 8), true},
        {"png wider than a surface", withPngSize(png, 40000, 1), false},
        {"png of 400 million pixels", withPngSize(png, 20000, 20000), false},
        {"png of the largest side", withPngSize(png, 65535, 65535), false},
        {"jpeg as it is", withJpegSize(jpeg, 16, 8), true},
        {"jpeg of 400 million pixels", withJpegSize(jpeg, 20000, 20000), false},
        {"jpeg of the largest side", withJpegSize(jpeg, 65500, 65500), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the header differs between cases, and the as-it-is cases show the rewriting alone
        // leaves a decodable file, so each refusal comes from the stated size.
        EXPECT_EQ(Image::imageWithData(c.bytes) != nullptr, c.decoded);
    }
}

TEST_F(ImageTest, ImageContextFillClipAndBlendModes) {
    ImageContext context({20, 20});
    auto& gc = context.context();
    gc.setFillColor(Color::redColor());
    gc.fillRect(Rect(0, 0, 20, 20));
    // Destination-in keeps the red only where the drawn image is opaque (its left half).
    ImageContext maskContext({20, 20});
    maskContext.context().setFillColor(Color::blackColor());
    maskContext.context().fillRect(Rect(0, 0, 10, 20));
    auto mask = maskContext.image();
    gc.setBlendMode(BlendMode::DestinationIn);
    // The mask is opaque only in its left 10 columns, so red stays there and the right half
    // becomes clear.
    gc.drawImage(*mask, Rect(0, 0, 20, 20));
    // Source-atop paints blue only over what is left, and the clip limits it to the top half.
    gc.setBlendMode(BlendMode::SourceAtop);
    gc.save();
    gc.clipToRect(Rect(0, 0, 20, 10));
    gc.setFillColor(Color::blueColor());
    // Source-atop paints only where the destination has colour, and the clip keeps it to the top
    // 10 rows: top-left turns blue, bottom-left stays red, and the right stays clear.
    gc.fillRect(Rect(0, 0, 20, 20));
    gc.restore();
    auto image = context.image();
    EXPECT_TRUE(near(image->pixelColor(5, 5), Color::blueColor()));
    EXPECT_TRUE(near(image->pixelColor(5, 15), Color::redColor()));
    EXPECT_TRUE(near(image->pixelColor(15, 5), Color::clearColor()));
    EXPECT_TRUE(near(image->pixelColor(15, 15), Color::clearColor()));
}

TEST_F(ImageTest, TintingKeepsTheShapeAndSnapshotsCaptureTheTree) {
    ImageContext shape({10, 10});
    shape.context().setFillColor(Color(0, 0, 0, 0.5));
    shape.context().fillRect(Rect(0, 0, 5, 10));
    auto tinted = shape.image()->tintedWithColor(Color::greenColor());
    // Tinting keeps each pixel's alpha, so the half-opaque left five columns become half-opaque
    // green.
    EXPECT_TRUE(near(tinted->pixelColor(2, 2), Color(0, 1, 0, 0.5)));
    EXPECT_TRUE(near(tinted->pixelColor(7, 2), Color::clearColor()));

    auto root = std::make_shared<View>(Rect(0, 0, 40, 20));
    root->setBackgroundColor(Color::patternImage(tinted));
    auto picture = std::make_shared<ImageView>(Image::imageWithColor(Color::redColor(), {10, 10}));
    picture->setFrame(Rect(30, 10, 10, 10));
    root->addSubview(picture);
    auto snapshot = ViewRenderer::snapshot(*root, 2.0);
    // At scale 2 the 40-point-wide root is 80 pixels wide.
    EXPECT_EQ(80, snapshot->pixelWidth());
    // Pixel (65, 35) is point (32.5, 17.5), inside the picture's frame from (30, 10) to (40, 20).
    EXPECT_TRUE(near(snapshot->pixelColor(65, 35), Color::redColor()));
    EXPECT_TRUE(
        near(snapshot->pixelColor(25, 5), Color(0, 1, 0, 0.5))); // the pattern repeats every 10 points
    // Pixel (35, 5) is point 17.5, which is 7.5 into a 10-point tile, where the tinted image is
    // clear.
    EXPECT_TRUE(near(snapshot->pixelColor(35, 5), Color::clearColor()));
}

TEST_F(ImageTest, ResizableImagesKeepTheirCaps) {
    ImageContext source({10, 10});
    source.context().setFillColor(Color::blueColor());
    source.context().fillRect(Rect(0, 0, 10, 10));
    source.context().setFillColor(Color::redColor());
    source.context().fillRect(Rect(3, 3, 4, 4));
    auto stretched = source.image()->resizableImageWithCapInsets(EdgeInsets(3, 3, 3, 3));
    EXPECT_TRUE(stretched->isResizable());
    ImageContext target({40, 20});
    target.context().drawImage(*stretched, Rect(0, 0, 40, 20));
    auto image = target.image();
    EXPECT_TRUE(near(image->pixelColor(1, 1), Color::blueColor()));
    // With 3-point caps the red centre, source columns and rows 3 to 7, stretches over the middle
    // from 3 to 37 across and 3 to 17 down.
    EXPECT_TRUE(near(image->pixelColor(20, 10), Color::redColor()));
    EXPECT_TRUE(near(image->pixelColor(38, 18), Color::blueColor()));
    // x = 36 still falls in the stretched middle, one point short of the 3-point right cap.
    EXPECT_TRUE(near(image->pixelColor(36, 10), Color::redColor()));
}

} // namespace
