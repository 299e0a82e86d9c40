#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace folivo::vision {

struct TargetData;

// Makes a target set from pictures: features, the projection and index trained on them, the stored pictures
// that check the print, and for each target the others that share its design.
class TargetSetBuilder {
public:
    TargetSetBuilder();
    ~TargetSetBuilder();

    // Adds one picture. False when it is too plain to be recognised (it is still added).
    bool Add(const QString& name, const QImage& picture);
    int Count() const;
    // Takes over the pictures of another builder, after this one's: several threads can add in parallel.
    void Merge(TargetSetBuilder& other);

    // Trains and writes "imageTargets.xml" and "imageTargets.dat" into `folder`. `progress` hears (done, total)
    // for the slow steps.
    bool Save(const QString& folder, QString* error = nullptr,
              const std::function<void(const QString& step, int done, int total)>& progress = {});

private:
    struct Pending;
    std::vector<std::unique_ptr<Pending>> _pending;
};

}  // namespace folivo::vision
