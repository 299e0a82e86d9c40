/*
 * Collects pictures and turns them into a finished target set. Add takes features, thumbnail and
 * repetition flags from one picture, and Merge joins the lists of two builders. Save needs all
 * pictures at once and works in a fixed order, each step reading what earlier ones left in
 * TargetData: projection, projected descriptors, two-level index, cells, siblings, distinctive
 * patches, files. It moves the targets out of the pending list, so it comes last in a builder's
 * use.
 */
#include "TargetSetBuilder.h"

#include "Features.h"
#include "Matching.h"
#include "PrintCheck.h"
#include "TargetData.h"
#include "TargetSet.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMutex>
#include <QThreadPool>
#include <QtConcurrent>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>

namespace folivo::vision {

namespace {

constexpr int kTargetFeatures = 800;
constexpr int kPlain = 150;  // fewer features than this: too plain to be told apart
constexpr int kMostTrainingRows = 60000;
constexpr int kJpegQuality = 50;
constexpr double kSharedDesign = 0.6;

// Picks rows at random without repeats. When there are few enough it returns a header on the same
// data instead of a copy, so callers must only read the result.
cv::Mat Rows(const cv::Mat& all, int most, std::mt19937& random)
{
    if (all.rows <= most) {
        return all;
    }
    std::vector<int> index(all.rows);
    for (int i = 0; i < all.rows; ++i) {
        index[i] = i;
    }
    std::shuffle(index.begin(), index.end(), random);
    cv::Mat out(most, all.cols, all.type());
    for (int i = 0; i < most; ++i) {
        all.row(index[i]).copyTo(out.row(i));
    }
    return out;
}

// k-means that copes with fewer rows than centres: missing centres repeat the last one found.
cv::Mat Centres(const cv::Mat& rows, int k)
{
    cv::Mat centres;
    if (rows.rows == 0) {
        return cv::Mat::zeros(k, kDims, CV_32F);
    }
    cv::Mat out(k, kDims, CV_32F);
    if (rows.rows == 1) {
        // k-means takes a single row for that many one-dimensional samples.
        for (int i = 0; i < k; ++i) {
            rows.row(0).copyTo(out.row(i));
        }
        return out;
    }
    // kmeans refuses more centres than rows. With 10 rows and k = 64 it finds 10, and slots 10 to
    // 63 all repeat centre 9.
    const int n = std::min(k, rows.rows);
    cv::Mat labels;
    cv::kmeans(rows, n, labels, cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 12, 0.5), 1,
               cv::KMEANS_PP_CENTERS, centres);
    for (int i = 0; i < k; ++i) {
        centres.row(std::min(i, n - 1)).copyTo(out.row(i));
    }
    return out;
}

// Rounds centres to bytes. They are trained on values already in byte scale, so no factor is
// applied.
void Store(const cv::Mat& centres, std::int8_t* out)
{
    for (int i = 0; i < centres.rows; ++i) {
        for (int d = 0; d < kDims; ++d) {
            out[i * kDims + d] = std::int8_t(std::clamp(std::lround(centres.at<float>(i, d)), -127L, 127L));
        }
    }
}

cv::Mat AsFloat(const std::vector<std::int8_t>& bytes)
{
    cv::Mat out(int(bytes.size() / kDims), kDims, CV_32F);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out.at<float>(int(i / kDims), int(i % kDims)) = bytes[i];
    }
    return out;
}

// No patch of the picture has a colour the print check would judge: it is kept in grey, which saves the
// colour's bytes and loses nothing.
bool Colourless(const QImage& picture)
{
    constexpr int kPatchSide = 24;
    constexpr double kMostSaturation = 0.03;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y0 = 0; y0 + kPatchSide <= rgb.height(); y0 += kPatchSide) {
        for (int x0 = 0; x0 + kPatchSide <= rgb.width(); x0 += kPatchSide) {
            double r = 0, g = 0, b = 0;
            for (int y = y0; y < y0 + kPatchSide; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
                for (int x = x0; x < x0 + kPatchSide; ++x) {
                    r += qRed(line[x]);
                    g += qGreen(line[x]);
                    b += qBlue(line[x]);
                }
            }
            // A mean colour of 120, 110, 100 gives 20 / 330 = 0.06, coloured; 110, 108, 106 gives
            // 4 / 324 = 0.012, grey. The floor of 1 keeps a black patch from dividing by zero.
            const double sum = std::max(r + g + b, 1.0);
            if ((std::max({r, g, b}) - std::min({r, g, b})) / sum > kMostSaturation) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// raw holds the unreduced descriptors, one row per point, until Save has all pictures and can
// compute the projection they share.
struct TargetSetBuilder::Pending {
    Target target;
    cv::Mat raw;
};

// Defined here because deleting the pending entries needs the complete Pending type.
TargetSetBuilder::TargetSetBuilder() = default;
TargetSetBuilder::~TargetSetBuilder() = default;

int TargetSetBuilder::Count() const
{
    return int(_pending.size());
}

// Puts other's entries, in their order, behind this builder's own; that order becomes the target
// index in the file. other ends up empty and must be a different builder, as the loop would
// otherwise append to the list it walks.
void TargetSetBuilder::Merge(TargetSetBuilder& other)
{
    for (auto& p : other._pending) {
        _pending.push_back(std::move(p));
    }
    other._pending.clear();
}

// False means that the picture has too few features, not that it was left out: the target is
// stored either way.
bool TargetSetBuilder::Add(const QString& name, const QImage& picture)
{
    auto p = std::make_unique<Pending>();
    p->target.name = name;
    p->target.width = picture.width();
    p->target.height = picture.height();
    const cv::Mat grey = GreyOf(picture);
    if (!grey.empty()) {
        // Brings the long side to 400: a 1600 x 1200 picture gives 0.25.
        const double scale = double(kPageSide) / std::max(grey.cols, grey.rows);
        const cv::Mat flat = Flatten(grey, scale);
        p->target.sideX = std::max(1, flat.cols);
        p->target.sideY = std::max(1, flat.rows);
        Extract(flat, kTargetFeatures, p->target.points, p->raw);
        QImage thumb =
            picture.scaled(QSize(kThumbSide, kThumbSide), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);  // Qt 6.4 writes RGB888 JPEGs with red and blue swapped
        if (Colourless(thumb)) {
            thumb = thumb.convertToFormat(QImage::Format_Grayscale8);
        }
        QBuffer buffer(&p->target.thumbnail);
        buffer.open(QIODevice::WriteOnly);
        // Progressive, with its own tables: the same picture in about a tenth fewer bytes.
        QImageWriter writer(&buffer, "JPEG");
        writer.setQuality(kJpegQuality);
        writer.setProgressiveScanWrite(true);
        writer.setOptimizedWrite(true);
        writer.write(thumb);
        // The flags are taken from the picture as the recogniser will decode it.
        QImage decoded;
        decoded.loadFromData(p->target.thumbnail, "JPEG");
        p->target.patchFlags = RepetitivePatches(GreyOf(decoded));
    } else {
        // Load refuses a side of 0, so a picture that gave no grey image gets 1 x 1 and has no
        // points.
        p->target.sideX = p->target.sideY = 1;
    }
    const bool plain = int(p->target.points.size()) < kPlain;
    _pending.push_back(std::move(p));
    return !plain;
}

bool TargetSetBuilder::Save(const QString& folder, QString* error,
                            const std::function<void(const QString& step, int done, int total)>& progress)
{
    auto report = [&](const QString& step, int done, int total) {
        if (progress) {
            progress(step, done, total);
        }
    };
    TargetData data;
    // A fixed seed, so that the same pictures in the same order give the same samples.
    std::mt19937 random(7);
    // The projection: principal components of the RootSIFT descriptors.
    cv::Mat all;
    for (const auto& p : _pending) {
        if (!p->raw.empty()) {
            all.push_back(p->raw);
        }
    }
    data.basis.assign(std::size_t(kDims) * kRawDims, 0.0f);
    // With fewer than 32 descriptors altogether, mean and basis stay zero and quantise stays 1.
    if (all.rows >= kDims) {
        const cv::Mat sample = Rows(all, kMostTrainingRows, random);
        cv::PCA pca(sample, cv::noArray(), cv::PCA::DATA_AS_ROW, kDims);
        for (int k = 0; k < kRawDims; ++k) {
            data.mean[k] = pca.mean.at<float>(0, k);
        }
        for (int d = 0; d < std::min(kDims, pca.eigenvectors.rows); ++d) {
            for (int k = 0; k < kRawDims; ++k) {
                data.basis[std::size_t(d) * kRawDims + k] = pca.eigenvectors.at<float>(d, k);
            }
        }
        // Scale so that nearly all projected values fit a signed byte.
        const cv::Mat projected = pca.project(Rows(sample, 5000, random));
        std::vector<float> values(projected.begin<float>(), projected.end<float>());
        for (auto& v : values) {
            v = std::abs(v);
        }
        // The magnitude that about 99.5 % of the values stay within lands on 127: if it is 0.5,
        // the factor is 254. Taking the largest instead would let a few outliers squeeze the
        // others into few steps. The floor of 1e-6 covers projections that are all zero.
        std::nth_element(values.begin(), values.begin() + values.size() * 995 / 1000, values.end());
        data.quantise = 127.0f / std::max(values[values.size() * 995 / 1000], 1e-6f);
    }
    report(QStringLiteral("projection"), 1, 1);

    // The index: 64 cells, and 64 under each.
    std::vector<std::int8_t> bytes;
    for (auto& p : _pending) {
        if (!p->raw.empty()) {
            Project(data, p->raw, p->target.descriptors);
        }
    }
    std::vector<std::int8_t> sample;
    {
        // Pointers are shuffled instead of descriptors; they hold because no descriptor vector
        // changes in this block. Without the shuffle, the cap would keep only the first pictures'
        // features.
        std::vector<const std::int8_t*> rows;
        for (const auto& p : _pending) {
            for (std::size_t i = 0; i < p->target.points.size(); ++i) {
                rows.push_back(&p->target.descriptors[i * kDims]);
            }
        }
        std::shuffle(rows.begin(), rows.end(), random);
        rows.resize(std::min<std::size_t>(rows.size(), kMostTrainingRows));
        for (const auto* r : rows) {
            sample.insert(sample.end(), r, r + kDims);
        }
    }
    const cv::Mat sampleRows = AsFloat(sample);
    data.coarse.resize(std::size_t(kCoarse) * kDims);
    data.fine.resize(std::size_t(kCells) * kDims);
    const cv::Mat coarse = Centres(sampleRows, kCoarse);
    Store(coarse, data.coarse.data());
    std::vector<cv::Mat> members(kCoarse);
    for (int i = 0; i < sampleRows.rows; ++i) {
        // No distance reaches the start value: 32 * 255 * 255 is 2,080,800. Rows are compared with
        // the rounded centres, the ones the file stores, and a tie goes to the lower cell.
        int best = 0, bestDistance = 1 << 30;
        for (int c = 0; c < kCoarse; ++c) {
            const int d = Distance(&sample[std::size_t(i) * kDims], &data.coarse[std::size_t(c) * kDims]);
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
        members[best].push_back(sampleRows.row(i));
    }
    for (int c = 0; c < kCoarse; ++c) {
        // A cell without members takes its coarse centre as the only row, and Centres repeats it
        // for all 64 fine slots, so no slot stays unset.
        const cv::Mat fine = members[c].empty() ? cv::Mat(coarse.row(c)) : members[c];
        Store(Centres(fine, kFine), data.fine.data() + std::size_t(c) * kFine * kDims);
        report(QStringLiteral("index"), c + 1, kCoarse);
    }
    // Cells can be assigned only now that both levels are filled. The targets keep their pending
    // order.
    for (auto& p : _pending) {
        Target& t = p->target;
        t.cells.resize(t.points.size());
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            t.cells[i] = CellOf(data, &t.descriptors[i * kDims]);
        }
        data.targets.push_back(std::move(t));
    }
    data.BuildIndex();

    // Siblings: among the targets that the target's own features vote for, those that share its design.
    std::vector<std::vector<std::uint32_t>> siblings(data.targets.size());
    std::vector<std::size_t> order(data.targets.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::atomic<int> done = 0;
    QMutex reporting;
    QThreadPool pool;
    pool.setMaxThreadCount(std::min(4, QThread::idealThreadCount()));
    QtConcurrent::blockingMap(&pool, order, [&](std::size_t ti) {
        const Target& t = data.targets[ti];
        std::vector<Match> matches;
        FindMatches(data, t.descriptors.data(), int(t.points.size()), matches);
        for (const auto& c : Vote(data, t.points, matches, 17, 130.0f, long(ti))) {
            if (SharedDesign(t, data.targets[c.target]) >= kSharedDesign) {
                siblings[ti].push_back(c.target);
            }
        }
        // The lock spans the count and the callback, so progress comes one call at a time with
        // rising numbers, though on whichever thread did the work.
        QMutexLocker lock(&reporting);
        report(QStringLiteral("siblings"), ++done, int(data.targets.size()));
    });
    // Assigned only after all threads are done: until then they read the shared targets, and each
    // call writes only its own entry of siblings.
    for (std::size_t ti = 0; ti < siblings.size(); ++ti) {
        data.targets[ti].siblings = std::move(siblings[ti]);
    }
    // Every picture is prepared before any flags change, as the marking reads its siblings' pictures.
    QtConcurrent::blockingMap(&pool, data.targets, [](const Target& t) { t.Prepared(); });
    QtConcurrent::blockingMap(&pool, data.targets, [&](Target& t) { MarkDistinctivePatches(data, t); });
    return TargetSet::Save(data, folder, error);
}

}  // namespace folivo::vision
