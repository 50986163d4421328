#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "model/ModelErrors.h"
#include "model/StreamIO.h"
#include "model/THugeArray.h"

// Shared body of the concrete storage arrays: one contiguous std::vector of
// exactly Count elements. `Derived` supplies the element traits:
//   static const char* Name();  static int Size();  static T EmptyElement();
//   static bool Less(const T&, const T&, bool caseSensitive);
//   static void WriteElement(QDataStream&, const T&);  static T ReadElement(QDataStream&);
//   static QVariant ToVariant(const T&);  static T FromVariant(const QVariant&);
template <typename T, typename Derived>
class THugeVectorArray : public THugeArray {
public:
    using ElementType = T;

    explicit THugeVectorArray(int count = 0) { SetCount(count); }

    QString ClassName() const override { return QString::fromLatin1(Derived::Name()); }
    std::unique_ptr<THugeArray> CreateNew(int count) const override
    {
        return std::make_unique<Derived>(count);
    }
    int ElementSize() const override { return Derived::Size(); }

    // Element i (1-based); no index check.
    const T& Get(int i) const { return data_[static_cast<size_t>(i - 1)]; }
    void Set(int i, const T& v) { data_[static_cast<size_t>(i - 1)] = v; }
    T& operator[](int i) { return data_[static_cast<size_t>(i - 1)]; }
    const T& operator[](int i) const { return data_[static_cast<size_t>(i - 1)]; }

    // Direct access to the block (element 1 is data()[0]).
    std::vector<T>& Data() { return data_; }
    const std::vector<T>& Data() const { return data_; }

    void Assign(const THugeArray& source) override
    {
        const auto* src = dynamic_cast<const Derived*>(&source);
        if (!src)
            throw EAziError(
                QStringLiteral("Cannot assign a %1 to a %2").arg(source.ClassName(), ClassName()));
        data_ = src->data_;
        count_ = src->count_;
    }

    bool CompareCells(int i, int j, bool ascending, bool caseSensitive) const override
    {
        return Precedes(Get(i), Get(j), ascending, caseSensitive);
    }
    QVariant GetVariant(int i) const override { return Derived::ToVariant(Get(i)); }
    void SetVariant(int i, const QVariant& v) override { Set(i, Derived::FromVariant(v)); }

    void SetCount(int n) override
    {
        if (n < 0)
            n = 0;
        if (n != count_)
            data_.resize(static_cast<size_t>(n), Derived::EmptyElement());
        count_ = n;
    }

    void Reserve(int n) override
    {
        if (n > 0)
            data_.reserve(static_cast<size_t>(n));
    }

    void InsertRange(int at, int n) override
    {
        if (at < 1 || n <= 0 || at > count_ + 1)
            return;
        data_.insert(data_.begin() + (at - 1), static_cast<size_t>(n), Derived::EmptyElement());
        count_ += n;
    }

    void DeleteRange(int at, int n) override
    {
        if (at < 1 || n <= 0 || at > count_)
            return;
        if (at + n - 1 < count_) {
            data_.erase(data_.begin() + (at - 1), data_.begin() + (at - 1 + n));
            count_ -= n;
        } else {
            data_.resize(static_cast<size_t>(at - 1));
            count_ = at - 1;
        }
    }

    void WriteToStream(QDataStream& stream) const override
    {
        AziStream::WriteInt32(stream, count_);
        for (const T& v : data_)
            Derived::WriteElement(stream, v);
    }

    void ReadFromStream(QDataStream& stream) override
    {
        ReadElements(stream, [&stream] { return Derived::ReadElement(stream); });
    }

    using THugeArray::ReadFromStream;
    using THugeArray::WriteToStream;

    void SortRange(int from, int to, THugeLongIntArray* perm) override
    {
        if (from < 1)
            from = 1;
        if (to > count_)
            to = count_;
        if (to <= from)
            return;
        CheckPerm(perm, to);
        QuickSort(from, to, perm);
    }

protected:
    void DoStableSort(THugeLongIntArray* perm, int from, bool initPerm, bool ascending, int to,
                      bool caseSensitive) override
    {
        if (!PrepareStableSort(perm, from, initPerm, to))
            return;
        std::vector<T> tmp(static_cast<size_t>(to - from + 1));
        std::vector<qint32> tmpPerm;
        if (perm)
            tmpPerm.resize(tmp.size());
        MergeSort(from, to, ascending, caseSensitive, tmp, perm, tmpPerm);
    }

public:
    void ApplyPermutation(const THugeLongIntArray& perm, int from, int to) override
    {
        if (from < 1)
            from = 1;
        if (to > count_)
            to = count_;
        const std::vector<qint32>& p = HugePermData(perm);
        if (to > static_cast<int>(p.size()))
            to = static_cast<int>(p.size());
        if (to < from)
            return;
        std::vector<T> moved;
        moved.reserve(static_cast<size_t>(to - from + 1));
        for (int i = from; i <= to; ++i) {
            const int src = p[static_cast<size_t>(i - 1)] + 1;
            if (src < 1 || src > count_)
                throw EAziError(QStringLiteral("Invalid permutation index %1").arg(src - 1));
            moved.push_back(Get(src));
        }
        std::move(moved.begin(), moved.end(), data_.begin() + (from - 1));
    }

protected:
    // The stream form: the count, then each element as `read` returns it.
    template <class Read>
    void ReadElements(QDataStream& stream, Read read)
    {
        const qint32 n = AziStream::ReadInt32(stream);
        if (n < 0)
            throw EErrorReadingAziFile(QStringLiteral("Unexpected end of file encountered"));
        // Grow while reading, so a corrupt count fails on the short read
        // rather than by allocating a huge block first.
        std::vector<T> values;
        values.reserve(static_cast<size_t>(std::min<qint32>(n, 1 << 20)));
        for (qint32 k = 0; k < n; ++k)
            values.push_back(read());
        data_ = std::move(values);
        count_ = n;
    }

    // A permutation must cover every element it is to follow.
    static void CheckPerm(const THugeLongIntArray* perm, int to)
    {
        if (perm && static_cast<int>(HugePermData(*perm).size()) < to)
            throw EAziError(
                QStringLiteral("The permutation array is shorter than the range sorted"));
    }

    // The common start of a stable sort: the identity permutation when asked
    // for, the range clipped to 1..Count (to < 0: Count); false when fewer
    // than two elements are to be sorted.
    bool PrepareStableSort(THugeLongIntArray* perm, int& from, bool initPerm, int& to) const
    {
        if (perm && initPerm)
            InitIdentity(*perm, count_);
        if (from < 1)
            from = 1;
        if (to < 0 || to > count_)
            to = count_;
        if (to <= from)
            return false;
        CheckPerm(perm, to);
        return true;
    }

    static bool Precedes(const T& a, const T& b, bool ascending, bool caseSensitive)
    {
        return ascending ? !Derived::Less(b, a, caseSensitive)
                         : !Derived::Less(a, b, caseSensitive);
    }

    static void InitIdentity(THugeLongIntArray& perm, int n) { HugePermInitIdentity(perm, n); }

private:
    void MergeSort(int from, int to, bool ascending, bool cs, std::vector<T>& tmp,
                   THugeLongIntArray* perm, std::vector<qint32>& tmpPerm)
    {
        if (to <= from)
            return;
        const int mid = (from + to) / 2;
        MergeSort(from, mid, ascending, cs, tmp, perm, tmpPerm);
        MergeSort(mid + 1, to, ascending, cs, tmp, perm, tmpPerm);
        MergeRuns(from, to, mid, ascending, cs, tmp, perm, tmpPerm);
    }

    // Merges the sorted runs from..mid and mid+1..to, taking the left element
    // while it may precede the right one, so equal elements keep their order.
    void MergeRuns(int from, int to, int mid, bool ascending, bool cs, std::vector<T>& tmp,
                   THugeLongIntArray* perm, std::vector<qint32>& tmpPerm)
    {
        std::vector<qint32>* pd = perm ? &HugePermData(*perm) : nullptr;
        auto pget = [pd](int i) { return (*pd)[static_cast<size_t>(i - 1)]; };
        int l = from, r = mid + 1;
        size_t k = 0;
        while (l <= mid && r <= to) {
            if (Precedes(Get(l), Get(r), ascending, cs)) {
                tmp[k] = std::move((*this)[l]);
                if (perm)
                    tmpPerm[k] = pget(l);
                ++l;
            } else {
                tmp[k] = std::move((*this)[r]);
                if (perm)
                    tmpPerm[k] = pget(r);
                ++r;
            }
            ++k;
        }
        for (; l <= mid; ++l, ++k) {
            tmp[k] = std::move((*this)[l]);
            if (perm)
                tmpPerm[k] = pget(l);
        }
        for (; r <= to; ++r, ++k) {
            tmp[k] = std::move((*this)[r]);
            if (perm)
                tmpPerm[k] = pget(r);
        }
        for (size_t m = 0; m < k; ++m) {
            (*this)[from + static_cast<int>(m)] = std::move(tmp[m]);
            if (pd)
                (*pd)[static_cast<size_t>(from - 1) + m] = tmpPerm[m];
        }
    }

    static bool Greater(const T& a, const T& b) { return Derived::Less(b, a, true); }

    // Quicksort with an explicit stack of pending ranges (the larger part is
    // pushed, the smaller processed first): a range of more than seven
    // elements is partitioned around the median of its first, middle and
    // last elements, shorter ranges are finished by straight insertion.
    // Every move of an element moves the permutation entry the same way.
    void QuickSort(int lo, int hi, THugeLongIntArray* perm)
    {
        T* a = data_.data() - 1;  // 1-based view
        qint32* b = perm ? HugePermData(*perm).data() - 1 : nullptr;
        auto swap = [a, b](int i, int j) {
            std::swap(a[i], a[j]);
            if (b)
                std::swap(b[i], b[j]);
        };
        constexpr int M = 7;
        std::vector<int> stack;
        int l = lo, ir = hi;
        for (;;) {
            if (ir - l < M) {
                for (int j = l + 1; j <= ir; ++j) {
                    T v = std::move(a[j]);
                    const qint32 pv = b ? b[j] : 0;
                    int i = j - 1;
                    for (; i >= l; --i) {
                        if (!Greater(a[i], v))
                            break;
                        a[i + 1] = std::move(a[i]);
                        if (b)
                            b[i + 1] = b[i];
                    }
                    a[i + 1] = std::move(v);
                    if (b)
                        b[i + 1] = pv;
                }
                if (stack.empty())
                    return;
                ir = stack.back();
                stack.pop_back();
                l = stack.back();
                stack.pop_back();
            } else {
                const int k = (l + ir) / 2;
                swap(k, l + 1);
                if (Greater(a[l], a[ir]))
                    swap(l, ir);
                if (Greater(a[l + 1], a[ir]))
                    swap(l + 1, ir);
                if (Greater(a[l], a[l + 1]))
                    swap(l, l + 1);
                int i = l + 1, j = ir;
                T v = a[l + 1];
                const qint32 pv = b ? b[l + 1] : 0;
                for (;;) {
                    do
                        ++i;
                    while (Derived::Less(a[i], v, true));
                    do
                        --j;
                    while (Derived::Less(v, a[j], true));
                    if (j < i)
                        break;
                    swap(i, j);
                }
                a[l + 1] = std::move(a[j]);
                a[j] = std::move(v);
                if (b) {
                    b[l + 1] = b[j];
                    b[j] = pv;
                }
                if (ir - i + 1 >= j - l) {
                    stack.push_back(i);
                    stack.push_back(ir);
                    ir = j - 1;
                } else {
                    stack.push_back(l);
                    stack.push_back(j - 1);
                    l = i;
                }
            }
        }
    }

    std::vector<T> data_;
};
