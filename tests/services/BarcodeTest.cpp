/*
 * Tests the barcode path from end to end. BarcodeWriter makes matrices that BarcodeDecoder must
 * read back. BarcodeDecoder reads drawn retail codes, optionally only inside a region.
 * FrameImageDecoder turns PNG and JPEG files into luminance frames and refuses unsuitable files
 * with a reason. BarcodeReader takes frames from a frame source, decodes them inside its scan
 * rectangle and hands results to a delegate. ScannerLikeDelegate behaves as the scanner screen
 * would, and the fixture grants camera access first and clears settings overrides and the
 * vibration count afterwards.
 */
#include "ServiceTestSupport.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/BarcodeDecoder.h"
#include "platform/services/BarcodeReader.h"
#include "platform/services/BarcodeWriter.h"
#include "platform/services/FrameImageDecoder.h"
#include "platform/services/ImageFileFrameSource.h"
#include "platform/services/ScriptedFrameSource.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Vibration.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sys/stat.h>

using namespace platform;
using servicetest::BarcodePicture;

namespace {

// What the scanner screen does with a read: vibrate, stop the reader, keep the text.
class ScannerLikeDelegate : public BarcodeReaderDelegate {
public:
    // Keeps a running check that every delivery came on the main thread: the flag can only go from
    // true to false. Stopping the reader on the first read is what the reader tests rely on when
    // they expect one result, one vibration and running() false after three identical frames. The
    // running() check skips a second stop.
    void captureResult(BarcodeReader& reader, const BarcodeResult& result) override {
        onMain = onMain && isMainThread();
        Vibration::playSystemSound(Vibration::kVibrateSoundID);
        if (reader.running())
            reader.stop();
        results.push_back(result);
    }
    // Every result delivered, in the order delivered; tests check both its size and its first
    // entry.
    std::vector<BarcodeResult> results;
    // Starts true and is only ever cleared, so a single delivery off the main thread fails the
    // check.
    bool onMain = true;
};

// A frame made from a matrix of the writer, one module `scale` pixels, with a quiet border.
CameraFrame frameOf(const BarcodeMatrix& matrix, int scale = 4, int border = 40) {
    CameraFrame frame;
    // A one-row matrix is a linear code, so it is stretched to 60 module rows. Example: a 1-row
    // matrix 100 modules wide with scale 4 and border 40 gives a width of 100*4+80 = 480 and a
    // height of 60*4+80 = 320.
    const int rows = matrix.height() == 1 ? 60 : matrix.height();
    frame.width = matrix.width() * scale + 2 * border;
    frame.height = rows * scale + 2 * border;
    // The frame starts all white (255), so the quiet border and light modules need no drawing;
    // only dark modules are written as 0.
    frame.luminance.assign(std::size_t(frame.width) * frame.height, 255);
    for (int y = 0; y < rows * scale; ++y)
        for (int x = 0; x < matrix.width() * scale; ++x)
            if (matrix.get(x / scale, matrix.height() == 1 ? 0 : y / scale))
                frame.luminance[std::size_t(y + border) * frame.width + x + border] = 0;
    return frame;
}

// Each case is encoded, drawn with frameOf's default scale and border, and decoded again. Text and
// format must survive the round trip, including a QR Code text with multibyte UTF-8.
TEST(BarcodeWriter, WritesCode128AndQRCodeThatReadBack) {
    struct Case {
        BarcodeFormat format;
        std::string text;
    };
    const Case cases[] = {
        {BarcodeFormat::Code128, "6310000123456789"},
        {BarcodeFormat::Code128, "LCK-4410-ab"},
        {BarcodeFormat::QRCode, "https://vantorra.example/offer?id=42"},
        {BarcodeFormat::QRCode, "Lumora Rewards \xE2\x98\x85 member"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto matrix = BarcodeWriter::encode(c.text, c.format);
        ASSERT_TRUE(matrix);
        // A matrix wider than 20 modules rules out an empty or degenerate symbol slipping through
        // as a success.
        EXPECT_GT(matrix->width(), 20);
        const auto read = BarcodeDecoder::decode(frameOf(*matrix));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, c.text);
        EXPECT_EQ(read->format, c.format);
    }
    // The width and height arguments act as a lower bound: the matrix must come back at least 200
    // by 200 modules even for a four-digit text.
    const auto sized = BarcodeWriter::encode("1234", BarcodeFormat::QRCode, 200, 200);
    ASSERT_TRUE(sized);
    EXPECT_GE(sized->width(), 200);
    EXPECT_GE(sized->height(), 200);
}

TEST(BarcodeWriter, RefusesWhatItCannotWrite) {
    // encode returns an empty result rather than a partial symbol; the messages name each refusal.
    EXPECT_FALSE(BarcodeWriter::encode("", BarcodeFormat::QRCode));
    EXPECT_FALSE(BarcodeWriter::encode("caf\xC3\xA9", BarcodeFormat::Code128))
        << "Code 128 carries ASCII only";
    EXPECT_FALSE(BarcodeWriter::encode("4006381333931", BarcodeFormat::EAN13)) << "only Code 128 and QR Code";
    EXPECT_FALSE(BarcodeWriter::encode(std::string(8000, '7'), BarcodeFormat::QRCode))
        << "too long for a QR Code";
}

TEST(BarcodeDecoder, ReadsTheRetailSymbologies) {
    struct Case {
        BarcodeFormat format;
        const char* text;
    };
    const Case cases[] = {
        {BarcodeFormat::EAN13, "4006381333931"}, {BarcodeFormat::EAN8, "96385074"},
        {BarcodeFormat::UPCA, "036000291452"},   {BarcodeFormat::UPCE, "04252614"},
        {BarcodeFormat::Code128, "HV-1234"},     {BarcodeFormat::QRCode, "vantorra://search?q=starfall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(barcodeFormatName(c.format));
        // Every symbology is drawn by the shared test helper with the same third field. The trace
        // names the format, so a failure shows which symbology broke.
        const auto read = BarcodeDecoder::decode(servicetest::drawBarcode({c.text, c.format, 3}));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, c.text);
        EXPECT_EQ(read->format, c.format);
    }
    // An all-white frame and a default, empty frame must both give no result.
    EXPECT_FALSE(BarcodeDecoder::decode(CameraFrame{64, 64, std::vector<std::uint8_t>(64 * 64, 255)}));
    EXPECT_FALSE(BarcodeDecoder::decode(CameraFrame{}));
}

TEST(BarcodeDecoder, ReadsOnlyInsideTheRegion) {
    // A QR Code in the lower half of a 320 x 480 picture.
    const auto frame =
        servicetest::drawBarcode({"lower half", BarcodeFormat::QRCode, 4, 10, 320, 480, 80, 300});
    // Reading the whole frame or the lower region finds the code and the upper region does not,
    // which proves the region really limits the search. A region wholly outside the 320 x 480
    // frame must give no result.
    EXPECT_TRUE(BarcodeDecoder::decode(frame));
    EXPECT_FALSE(BarcodeDecoder::decode(frame, PixelRegion{0, 0, 320, 240}));
    EXPECT_TRUE(BarcodeDecoder::decode(frame, PixelRegion{0, 240, 320, 240}));
    EXPECT_FALSE(BarcodeDecoder::decode(frame, PixelRegion{400, 500, 10, 10})) << "outside the frame";
}

TEST(FrameImageDecoder, DecodesPngAndJpegToLuminance) {
    // Each case writes the same EAN-13 frame in a different encoding, decodes the file and checks
    // that the size is kept and the code still reads. The colour PNG must come back as a luminance
    // frame of the same size.
    testsupport::TempDir folder("hvframes");
    const auto frame = servicetest::drawBarcode({"4006381333931", BarcodeFormat::EAN13, 3});
    struct Case {
        const char* name;
        std::function<bool(const std::filesystem::path&)> write;
    };
    const Case cases[] = {
        {"grey.png", [&](const auto& file) { return servicetest::writePng(file, frame); }},
        {"colour.png", [&](const auto& file) { return servicetest::writePng(file, frame, true); }},
        {"photo.jpg", [&](const auto& file) { return servicetest::writeJpeg(file, frame); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.path() / c.name;
        ASSERT_TRUE(c.write(file));
        const auto decoded = FrameImageDecoder::decodeFile(file);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, frame.width);
        EXPECT_EQ(decoded->height, frame.height);
        const auto read = BarcodeDecoder::decode(*decoded);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, "4006381333931");
    }

    // A text file, a missing file, a truncated PNG and a broken JPEG byte run must each give no
    // frame.
    std::ofstream(folder.path() / "notes.txt") << "not a picture";
    EXPECT_FALSE(FrameImageDecoder::decodeFile(folder.path() / "notes.txt"));
    EXPECT_FALSE(FrameImageDecoder::decodeFile(folder.path() / "missing.png"));
    Data truncated = dataFromString("\x89PNG\r\n\x1A\n");
    EXPECT_FALSE(FrameImageDecoder::decode(truncated));
    Data brokenJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F'};
    EXPECT_FALSE(FrameImageDecoder::decode(brokenJpeg));
}

// Files the camera must not read: refused with a reason before any byte is read, so a huge file
// costs neither memory nor time.
TEST(FrameImageDecoder, RefusesFilesItShouldNotReadAndSaysWhy) {
    // Each refusal is compared as an exact string, so any change to the wording in
    // FrameImageDecoder must also change this table.
    testsupport::TempDir folder("hvframes");
    // A sparse file: as large as it says, without using the disk. It starts as a PNG would.
    const auto huge = folder.path() / "huge.png";
    std::ofstream(huge) << "\x89PNG\r\n\x1A\n";
    // One byte over kMaxFileBytes makes the file just too large; the expected reason names 64 MB,
    // so that text must stay in step with the limit.
    std::filesystem::resize_file(huge, FrameImageDecoder::kMaxFileBytes + 1);
    const auto fifo = folder.path() / "pipe.png";
    // mkfifo makes a named pipe; opening one to read would block until a writer appears, so it has
    // to be refused from its file type alone.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A directory with a picture's name must be refused as not a regular file, just as the pipe
    // is.
    std::filesystem::create_directory(folder.path() / "folder.png");
    // A .png name with text content is refused by what it contains, not by its extension.
    std::ofstream(folder.path() / "notes.png") << "not a picture";
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"huge.png", "larger than 64 MB"},        {"pipe.png", "not a regular file"},
        {"folder.png", "not a regular file"},     {"missing.png", "no such file"},
        {"notes.png", "not a PNG or JPEG image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string reason;
        EXPECT_FALSE(FrameImageDecoder::decodeFile(folder.path() / c.file, &reason));
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(ImageFileFrameSource, AnOversizedDroppedFileIsRefusedUnread) {
    testsupport::TempDir folder("hvdrop");
    const auto huge = folder.path() / "dropped.jpg";
    std::ofstream(huge) << "\xFF\xD8\xFF";
    // The sparse file reports 1 GB but holds only three bytes, so the refusal must come from the
    // reported size.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30); // 1 GB, sparse
    testsupport::LogCapture logged;
    auto source = std::make_shared<ImageFileFrameSource>();
    std::atomic<int> frames{0};
    int key = 0;
    // start and stop are called with the same &key. The callback only counts frames, and it must
    // never run for a refused file.
    source->start(&key, [&](std::shared_ptr<const CameraFrame>) { ++frames; });
    // submitFile returns true because a reader was started; the refusal comes later. The test
    // therefore runs the main loop until a log line appears, with a limit of 10.0.
    EXPECT_TRUE(source->submitFile(huge)) << "a reader runs";
    const bool refused = RunLoop::main().runUntil([&] { return !logged.lines().empty(); }, 10.0);
    // The source is stopped before any assertion, so a failed ASSERT does not return with it still
    // running.
    source->stop(&key);
    ASSERT_TRUE(refused);
    EXPECT_EQ(logged.lines().front(), "the camera cannot show dropped.jpg: larger than 64 MB");
    EXPECT_EQ(frames.load(), 0);
}

class BarcodeReaderTest : public ::testing::Test {
protected:
    // Each test starts with a zero vibration count and camera access already granted, so a reader
    // starts as soon as its delegate is set.
    void SetUp() override {
        Vibration::resetCount();
        permissions.store.setStatus(PermissionKind::Camera, AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        // ServiceSettings overrides are static, so clearing them keeps one test's camera-image
        // setting from reaching the next.
        ServiceSettings::clearOverrides();
        Vibration::resetCount();
    }
    // Waits until the reader has read `frames` frames and what they found has been delivered.
    void waitForFrames(const BarcodeReader& reader, std::size_t frames) {
        // Reaching the frame count does not mean the results were delivered yet. runPending lets
        // main-loop work that is already queued reach the delegate before the test inspects it.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return reader.framesRead() >= frames; }, 20.0));
        RunLoop::main().runPending();
    }

    servicetest::Permissions permissions;
    testsupport::TempDir folder{"hvcamera"};
};

TEST_F(BarcodeReaderTest, AnEan13AndAQRImageGiveOneResultEachAndOneVibration) {
    struct Case {
        const char* file;
        BarcodePicture picture;
    };
    const Case cases[] = {
        {"ean13.png", {"4006381333931", BarcodeFormat::EAN13, 3}},
        {"qr.jpg", {"vantorra://trade/games", BarcodeFormat::QRCode, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto file = folder.path() / c.file;
        const auto frame = servicetest::drawBarcode(c.picture);
        // The file extension picks the encoder, so one case covers PNG and the other JPEG.
        ASSERT_TRUE(std::string(c.file).ends_with(".png") ? servicetest::writePng(file, frame)
                                                          : servicetest::writeJpeg(file, frame));
        Vibration::resetCount();
        auto source = std::make_shared<ImageFileFrameSource>();
        auto delegate = std::make_shared<ScannerLikeDelegate>();
        BarcodeReader reader(source, &permissions.store);
        // The scan rectangle covers the whole preview, so no part of the picture is excluded.
        reader.setScanRect({0, 0, BarcodeReader::kPreviewWidth, BarcodeReader::kPreviewHeight});
        reader.setDelegate(delegate); // starts reading
        ASSERT_TRUE(reader.running());

        // The same picture three times, as a camera keeps seeing it.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(source->submitFile(file));
        // Three frames of one code must give exactly one result and one vibration, because the
        // delegate stops the reader on the first read.
        waitForFrames(reader, 3);

        ASSERT_EQ(delegate->results.size(), 1u);
        EXPECT_EQ(delegate->results[0].text, c.picture.text);
        EXPECT_EQ(delegate->results[0].format, c.picture.format);
        EXPECT_TRUE(delegate->onMain);
        EXPECT_EQ(Vibration::count(), 1u);
        EXPECT_FALSE(reader.running());
        // Once stopped, the source refuses new files and submitFile returns false.
        EXPECT_FALSE(source->submitFile(file)) << "a stopped camera takes no picture";
    }
}

TEST_F(BarcodeReaderTest, TheCameraIsAskedForOnceAndADenialShowsNothing) {
    // A separate Permissions whose camera status is still NotDetermined. Setting a delegate asks;
    // the reader stays stopped until the answer, and a refusal leaves the source unstarted. A
    // second reader on the same store does not ask again. A store that answers yes starts its
    // reader, and the shared source then counts exactly one start.
    servicetest::Permissions fresh;
    auto source = std::make_shared<ScriptedFrameSource>();
    auto delegate = std::make_shared<ScannerLikeDelegate>();
    {
        BarcodeReader reader(source, &fresh.store);
        EXPECT_EQ(BarcodeReader::cameraAuthorizationStatus(&fresh.store), AuthorizationStatus::NotDetermined);
        reader.setDelegate(delegate);
        EXPECT_FALSE(reader.running()) << "no picture before the answer";
        fresh.prompter->answerNext(false);
        // The main loop is run so the queued answer takes effect before the checks.
        RunLoop::main().advance(0);
        EXPECT_FALSE(reader.running());
        EXPECT_EQ(source->startCount(), 0);
    }
    // The first reader was destroyed at the end of the block. This one must act on the stored
    // denial: the prompter's question count stays at one.
    BarcodeReader again(source, &fresh.store);
    again.start();
    RunLoop::main().advance(0);
    EXPECT_EQ(fresh.prompter->questions().size(), 1u);
    EXPECT_EQ(BarcodeReader::cameraAuthorizationStatus(&fresh.store), AuthorizationStatus::Denied);
    EXPECT_FALSE(again.running());

    servicetest::Permissions allowing;
    BarcodeReader allowed(source, &allowing.store);
    allowed.start();
    allowing.prompter->answerNext(true);
    RunLoop::main().advance(0);
    EXPECT_TRUE(allowed.running());
    EXPECT_EQ(source->startCount(), 1);
}

TEST_F(BarcodeReaderTest, TheScanRectangleLimitsWhereCodesAreRead) {
    auto source = std::make_shared<ScriptedFrameSource>();
    auto delegate = std::make_shared<ScannerLikeDelegate>();
    BarcodeReader reader(source, &permissions.store);
    // A 640 x 960 picture (twice the preview space) with a code in its lower half.
    const auto frame =
        servicetest::drawBarcode({"978020137962", BarcodeFormat::QRCode, 6, 10, 640, 960, 150, 600});
    // The scan rectangle is in preview coordinates, 320 by 480, while the frame is 640 by 960, so
    // the reader must scale it. Here 0,0,320,240 covers frame rows 0 to 480, and the code drawn
    // lower lies outside it.
    reader.setScanRect({0, 0, 320, 240}); // the upper half of the preview
    reader.setDelegate(delegate);
    source->push(frame);
    waitForFrames(reader, 1);
    // One frame read with no result shows that the rectangle excluded the code, not that the frame
    // was missed.
    EXPECT_TRUE(delegate->results.empty());

    // 0,240,320,240 scales to frame rows 480 to 960, the lower half, where the code is.
    reader.setScanRect({0, 240, 320, 240});
    source->push(frame);
    waitForFrames(reader, 2);
    ASSERT_EQ(delegate->results.size(), 1u);
    EXPECT_EQ(delegate->results[0].text, "978020137962");
}

TEST_F(BarcodeReaderTest, TheCameraSettingShowsItsPictureAtStart) {
    const auto file = folder.path() / "shelf.png";
    ASSERT_TRUE(servicetest::writePng(file, servicetest::drawBarcode({"96385074", BarcodeFormat::EAN8, 3})));
    // kCameraImageKey names an image file. The ImageFileFrameSource must show it as soon as the
    // reader starts, with no submitFile call.
    ServiceSettings::setOverride(ServiceSettings::kCameraImageKey, file.string());
    auto delegate = std::make_shared<ScannerLikeDelegate>();
    BarcodeReader reader(std::make_shared<ImageFileFrameSource>(), &permissions.store);
    reader.setDelegate(delegate);
    waitForFrames(reader, 1);
    ASSERT_EQ(delegate->results.size(), 1u);
    EXPECT_EQ(delegate->results[0].text, "96385074");
}

TEST(Vibration, CountsOnlyTheVibrationAndFlashesOnTheMainThread) {
    Vibration::resetCount();
    int flashes = 0;
    bool flashedOnMain = true;
    Vibration::setFlashHandler([&] {
        ++flashes;
        flashedOnMain = flashedOnMain && isMainThread();
    });
    // Only kVibrateSoundID and vibrate() count; another sound ID must neither count nor flash.
    Vibration::playSystemSound(1057); // another system sound
    Vibration::vibrate();
    // A vibration from a worker thread still counts, and its flash must run on the main thread
    // once advance(0) runs the main loop.
    std::thread([] { Vibration::playSystemSound(Vibration::kVibrateSoundID); }).join();
    RunLoop::main().advance(0);
    EXPECT_EQ(Vibration::count(), 2u);
    EXPECT_EQ(flashes, 2);
    EXPECT_TRUE(flashedOnMain);
    // The handler captures locals by reference, so it is removed before they go out of scope; the
    // count is reset for later tests.
    Vibration::setFlashHandler(nullptr);
    Vibration::resetCount();
}

} // namespace
