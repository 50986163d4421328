#pragma once

#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class THugeLongIntArray;

// Access to a permutation array's block for the sorting code of the storage
// classes (defined with THugeLongIntArray; element i is data[i - 1]).
std::vector<qint32>& HugePermData(THugeLongIntArray& perm);
const std::vector<qint32>& HugePermData(const THugeLongIntArray& perm);
// Sizes the permutation to n elements holding 0, 1, ..., n-1.
void HugePermInitIdentity(THugeLongIntArray& perm, int n);

// Growable 1-based array of one element type: the storage of the variables
// and the work arrays of the statistics and graphs. Get and Set of the
// concrete classes do not check indexes; callers keep them in 1..Count.
class THugeArray {
public:
    virtual ~THugeArray() = default;

    // Class name used for creation by name ("THugeDoubleArray", ...).
    virtual QString ClassName() const = 0;
    // Virtual constructor: a new array of the same class with `count` empty elements.
    virtual std::unique_ptr<THugeArray> CreateNew(int count) const = 0;
    // Creates an array by class name; nullptr for an unknown name.
    static std::unique_ptr<THugeArray> CreateByClassName(const QString& className, int count);

    int Count() const { return count_; }
    int GetCount() const { return count_; }
    // Bytes per element: 8 doubles, 4 integers/strings/references, 1 booleans.
    virtual int ElementSize() const = 0;

    // Copies Count and every element from an array of the same class;
    // raises EAziError for another class.
    virtual void Assign(const THugeArray& source) = 0;
    // True when element i may precede element j (i <= j ascending, i >= j
    // descending). Strings compare by character code when case-sensitive,
    // else by the locale's case-insensitive collation.
    virtual bool CompareCells(int i, int j, bool ascending, bool caseSensitive) const = 0;
    virtual QVariant GetVariant(int i) const = 0;
    virtual void SetVariant(int i, const QVariant& v) = 0;

    // Resizes to n elements; new elements are empty, surplus elements dropped.
    virtual void SetCount(int n) = 0;
    // Makes room for n elements, so that growing to n moves none; the count stays.
    virtual void Reserve(int n) = 0;
    // When at <= Count + 1: inserts n empty elements before `at`; otherwise nothing.
    virtual void InsertRange(int at, int n) = 0;
    // When at <= Count: removes elements at..at+n-1 (or at..Count); otherwise nothing.
    virtual void DeleteRange(int at, int n) = 0;

    // int32 Count, then each element (double 8 bytes, integer 4, boolean 1,
    // strings as int32 byte length + bytes), little-endian.
    virtual void WriteToStream(QDataStream& stream) const = 0;
    virtual void ReadFromStream(QDataStream& stream) = 0;
    void WriteToStream(QIODevice& device) const;
    void ReadFromStream(QIODevice& device);

    // Unstable ascending in-place quicksort of elements 1..Count. A given
    // permutation array is permuted in step; with initPerm it first becomes
    // the identity 0, 1, ..., Count-1.
    void SortAll(THugeLongIntArray* perm = nullptr, bool initPerm = false);
    // The same quicksort over elements from..to only.
    virtual void SortRange(int from, int to, THugeLongIntArray* perm) = 0;

    // Stable top-down merge sort of elements from..to (to = -1: Count);
    // the permutation array, when given, is rearranged in step (with
    // initPerm it first becomes the 0-based identity of Count elements).
    void StableSort(THugeLongIntArray* perm, int from, bool initPerm, bool ascending, int to = -1,
                    bool caseSensitive = true)
    {
        DoStableSort(perm, from, initPerm, ascending, to, caseSensitive);
    }

    // Rearranges elements from..to so that element i takes the old element
    // perm[i] + 1 (perm holds 0-based source indexes, as StableSort leaves them).
    virtual void ApplyPermutation(const THugeLongIntArray& perm, int from, int to) = 0;

protected:
    virtual void DoStableSort(THugeLongIntArray* perm, int from, bool initPerm, bool ascending,
                              int to, bool caseSensitive) = 0;

    int count_ = 0;
};
