// NyGiXform, NyGiXformOptimizer and NyGiTranslationXform: the conveyor nodes that carry every
// primitive through a matrix, and the cheaper node a transform hands pure translations to.
//
// A transform node classifies its matrix when it is set: the identity takes the node out of the
// chain, a pure translation is handed to a translation node, a similarity keeps circles as
// circles, other affine matrices turn them into elliptical arcs and a projective matrix samples
// curves into polylines. Nodes are made through their run-time classes, which the
// graphics-interface module registers.
#ifndef NY_GI_XFORM_H
#define NY_GI_XFORM_H

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiConveyorGeometry.h"

class NyGiXform : public NyGiConveyorNode
{
public:
  NY_DECLARE_MEMBERS(NyGiXform);

  // Sets and classifies the matrix; the sources are re-routed at once when needed.
  virtual void setTransform(const NyGeMatrix3d& xform) = 0;
  virtual NyGeMatrix3d transform() const = 0;
  // When set, polyline and polygon points leave the node with z = 0.
  virtual void setFlattenPolylines(bool flatten) = 0;
  virtual bool flattenPolylines() const = 0;

protected:
  NyGiXform() = default;
};

typedef NySmartPtr<NyGiXform> NyGiXformPtr;

// A node a transform node plugs in for the matrices it can hand off.
class NyGiXformOptimizer : public NyGiConveyorNode
{
public:
  NY_DECLARE_MEMBERS(NyGiXformOptimizer);

  // Detaches from any transform node and takes the matrix's translation column.
  virtual void setTransform(const NyGeMatrix3d& xform) = 0;
  // The translation matrix of the current vector.
  virtual NyGeMatrix3d transform() const = 0;
  // With a node: works inside that node's connections with the translation of its matrix.
  // With null: detached and disabled.
  virtual void attachXform(NyGiXform* xform) = 0;
  // The node's input geometry (adopting the attached node's destination first).
  virtual NyGiConveyorGeometry& optimizedGeometry() = 0;

protected:
  NyGiXformOptimizer() = default;
};

typedef NySmartPtr<NyGiXformOptimizer> NyGiXformOptimizerPtr;

// Moves every primitive by one vector; enabled when the vector is longer than 1e-10.
class NyGiTranslationXform : public NyGiXformOptimizer
{
public:
  NY_DECLARE_MEMBERS(NyGiTranslationXform);

  virtual void setTranslation(const NyGeVector3d& translation) = 0;
  virtual NyGeVector3d translation() const = 0;

protected:
  NyGiTranslationXform() = default;
};

typedef NySmartPtr<NyGiTranslationXform> NyGiTranslationXformPtr;

#endif
