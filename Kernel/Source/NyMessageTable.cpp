// The message table: the texts of the result codes, then the host messages (505 to 909).
#include "NyErrorContext.h"
#include "NyResult.h"

namespace
{
// Rows 505 to 909: texts of audit, recovery, loading, saving, module, font-substitution and
// associativity messages, asked for by number. The numbers are part of the interface, so a row
// never moves; a text that occurs twice keeps both rows.
const wchar_t* const kHostMessages[] = {
    L"Layout%d",                                                                // 505
    L".dwg file",                                                               // 506
    L"Database",                                                                // 507
    L"Database header",                                                         // 508
    L"%d objects audited",                                                      // 509
    L"Total errors found during audit %d, fixed %d",                            // 510
    L"%ls Dictionary",                                                          // 511
    L"%ls Table",                                                               // 512
    L"Layer 0 missing",                                                         // 513
    L"Layer 0 has invalid index %d",                                            // 514
    L"LineType %ls missing",                                                    // 515
    L"LineType Continuous has invalid index %d",                                // 516
    L"Missing Symbol Table \"%ls\"",                                            // 517
    L"RegApp ZIRE missing",                                                     // 518
    L"RegApp ZIRE has invalid index %d",                                        // 519
    L"TextStyle Standard missing",                                              // 520
    L"DimensionStyle Standard missing",                                         // 521
    L"MLineStyle Standard missing",                                             // 522
    L"Viewport *Active missing",                                                // 523
    L"LineType ByBlock has invalid name \"%ls\"",                               // 524
    L"LineType ByBlock placed in ordinary list",                                // 525
    L"LineType ByLayer has invalid name %ls",                                   // 526
    L"LineType ByLayer placed in ordinary list",                                // 527
    L"Named objects Dictionary missing",                                        // 528
    L"%ls dictionary missing",                                                  // 529
    L"Layout Id %ls",                                                           // 530
    L"Layout %ls associated with invalid BlockTableRecord",                     // 531
    L"Layout %ls associated with BlockTableRecord %ls that doesn't point back", // 532
    L"System Variable \"%ls\"",                                                 // 533
    L"Overall Viewport Id %ls",                                                 // 534
    L"Object Id",                                                               // 535
    L"Is not a TextStyleTableRecord",                                           // 536
    L"Is not in Table",                                                         // 537
    L"Is Shape file",                                                           // 538
    L"VXTableRecord reference",                                                 // 539
    L"$QS_AUDIT_GENERATED",                                                     // 540
    L"$QS_SYMUTILREPAIR_GENERATED",                                             // 541
    L"Not %g",                                                                  // 542
    L"Not %d",                                                                  // 543
    L"Not >0",                                                                  // 544
    L"Not >=0",                                                                 // 545
    L"Not <0",                                                                  // 546
    L"Not <=0",                                                                 // 547
    L"Equal to 0",                                                              // 548
    L"Not %d..%d",                                                              // 549
    L"Not %g..%g",                                                              // 550
    L"Not %f..%f degrees",                                                      // 551
    L"Not >= %d",                                                               // 552
    L"Not <= %d",                                                               // 553
    L"Invalid",                                                                 // 554
    L"%ls",                                                                     // 555
    L"Not %d or %d",                                                            // 556
    L"Not %d, %d, %d, or %d",                                                   // 557
    L"Disparity",                                                               // 558
    L"Set to %g",                                                               // 559
    L"Set to %d",                                                               // 560
    L"Set to %ls",                                                              // 561
    L"Set to %f degrees",                                                       // 562
    L"Set to %d",                                                               // 563
    L"Set to default Layer \"%ls\"",                                            // 564
    L"Set to default LineType \"%ls\"",                                         // 565
    L"Set to (0 0 1)",                                                          // 566
    L"Set to %#x",                                                              // 567
    L"Set to False",                                                            // 568
    L"Set to True",                                                             // 569
    L"Set to Null",                                                             // 570
    L"Set to Default",                                                          // 571
    L"Created",                                                                 // 572
    L"Removed",                                                                 // 573
    L"Updated",                                                                 // 574
    L"Repaired",                                                                // 575
    L"UnErased",                                                                // 576
    L"Set to ByACI",                                                            // 577
    L"Color index %d",                                                          // 578
    L"Color method %d",                                                         // 579
    L"Not 1..255, ByBlock, or ByLayer",                                         // 580
    L"Not 1..255",                                                              // 581
    L"Not ByLayer, ByBlock, ByPen, Foreground, LayerOff, LayerFrozen, None, ByColor, or ByACI", // 582
    L"Not ByPen, Foreground, ByColor, or ByACI",                                  // 583
    L"%ls",                                                                       // 584
    L"%ls - %d",                                                                  // 585
    L"%ls - %g",                                                                  // 586
    L"%ls - \"%ls\"",                                                             // 587
    L"Color value",                                                               // 588
    L"Layer Id %ls",                                                              // 589
    L"LineType Id %ls",                                                           // 590
    L"LineType name \"%ls\"",                                                     // 591
    L"PlotStyleName Id %ls",                                                      // 592
    L"Reactor Id %ls",                                                            // 593
    L"Extension dictionary Id %ls",                                               // 594
    L"Owner Id %ls",                                                              // 595
    L"Class version %d",                                                          // 596
    L"XData item RegApp \"%ls\"",                                                 // 597
    L"XData handle %ls",                                                          // 598
    L"XData contains invalid groupcode (%d)",                                     // 599
    L"XData size (%d) exceeded",                                                  // 600
    L"XData %d (%g,%g,%g)",                                                       // 601
    L"XData %d (%g)",                                                             // 602
    L"XData contains unpaired \"{\" \"}\" brackets",                              // 603
    L"Unable to open entry object %ls",                                           // 604
    L"Duplicate record cloning (merge) flag (%d)",                                // 605
    L"Set to ByLayer",                                                            // 606
    L"Set to ByLayer",                                                            // 607
    L"Material Id %ls",                                                           // 608
    L"Set to ByLayer",                                                            // 609
    L"Set to Global",                                                             // 610
    L"Duplicate keys were found",                                                 // 611
    L"Associative entity %ls",                                                    // 612
    L"Associative entity %ls is Hatch",                                           // 613
    L"Associative entity %ls missing Hatch as reactor",                           // 614
    L"Associativity removed",                                                     // 615
    L"Associative flag is true but associative entities are missing",             // 616
    L"No Hatch pattern definition",                                               // 617
    L"Gradient Hatch with solid flag false and/or pattern type not kPreDefined",  // 618
    L"Fixed.",                                                                    // 619
    L"Hatch has invalid boundary data",                                           // 620
    L"No Closed Hatch Boundary Loops",                                            // 621
    L"Polyline Hatch boundary has duplicated vertices",                           // 622
    L"Line spacing style (%d)",                                                   // 623
    L"Attachment point (%d)",                                                     // 624
    L"Drawing direction (%d)",                                                    // 625
    L"Line spacing factor (%g)",                                                  // 626
    L"X-axis direction",                                                          // 627
    L"Extension dictionary entry \"%ls\" %ls",                                    // 628
    L"Justification (%d)",                                                        // 629
    L"Scale (%g)",                                                                // 630
    L"MLineStyle Id %ls",                                                         // 631
    L"The number of elements in MLineStyle (%d)",                                 // 632
    L"Fill color",                                                                // 633
    L"Start angle %g",                                                            // 634
    L"End angle %g",                                                              // 635
    L"Segments amount %d",                                                        // 636
    L"Element(%d) lineType Id %ls",                                               // 637
    L"Element(%d) has invalid color",                                             // 638
    L"MLineStyle name \"%ls\"",                                                   // 639
    L"Number of points in clipping boundary %d",                                  // 640
    L"An image entity's reactor \"%ls\"",                                         // 641
    L"Tilemode Viewport corners (%g,%g)..(%g,%g)",                                // 642
    L"Not within (0,0)..(1,1)",                                                   // 643
    L"Set to (0,0)..(1,1)",                                                       // 644
    L"Snap X increment %g",                                                       // 645
    L"Snap Y increment %g",                                                       // 646
    L"Grid X increment %g",                                                       // 647
    L"Grid Y increment %g",                                                       // 648
    L"View width %g",                                                             // 649
    L"View height %g",                                                            // 650
    L"Lens length %g",                                                            // 651
    L"View direction",                                                            // 652
    L"View mode %d",                                                              // 653
    L"Render mode %d",                                                            // 654
    L"Twist angle %g",                                                            // 655
    L"Height (%g)",                                                               // 656
    L"Width (%g)",                                                                // 657
    L"Viewport saved UCS",                                                        // 658
    L"UCS X-Axis non-unit length",                                                // 659
    L"UCS Y-Axis non-unit length",                                                // 660
    L"Non-perpendicular UCS X and Y axes",                                        // 661
    L"Viewport center (%g. %g)",                                                  // 662
    L"Set to (0, 0)",                                                             // 663
    L"Resized",                                                                   // 664
    L"There is only one empty VX record",                                         // 665
    L"BlockBegin Id",                                                             // 666
    L"BlockBegin Id is erased",                                                   // 667
    L"BlockBegin owner Id is invalid %ls",                                        // 668
    L"BlockEnd Id",                                                               // 669
    L"BlockEnd Id is erased",                                                     // 670
    L"BlockEnd owner Id is invalid %ls",                                          // 671
    L"Object Id %ls is not an NyDbSortentsTable object",                          // 672
    L"Duplicate entry of \"%ls\" in BlockRecord Table",                           // 673
    L"\"%ls\" record name \"%ls\"",                                               // 674
    L"Record name is empty",                                                      // 675
    L"Character(s) in record name",                                               // 676
    L"Character(s) in record comment",                                            // 677
    L"Duplicate record name \"%ls\"",                                             // 678
    L"Is externally dependent on an Xref, but Xref BlockRecord (%ls)",            // 679
    L"Is not externally dependent on an Xref, but XRefBlockId (%ls) is not Null", // 680
    L"Is externally dependent on an Xref, but XRefBlockId (%ls)",                 // 681
    L"Is not externally dependent on an Xref, but XRefBlockId (%ls) is valid and name has vertical "
    L"bar",                                                                                   // 682
    L"Is externally dependent on an Xref, but name (%ls) has no vertical bar",                // 683
    L"Breaking circular reference from \"%ls\" to \"%ls\"",                                   // 684
    L"Cannot bind Xref \"%ls\", it is not found. Please reload or detach it, and try again.", // 685
    L"Cannot bind Xref \"%ls\", it is unloaded. Please reload or detach it, and try again.",  // 686
    L"Non Xref-dependent record contains vertical bar.",                                      // 687
    L"Removed dependence",                                                                    // 688
    L"hasAttributeDefinitions flag is false, but record has AttributeDefinitions",            // 689
    L"hasAttributeDefinitions flag is true, but record has no AttributeDefinitions",          // 690
    L"Layout BlockTableRecord has alerted hasAttributeDefinitions flag",                      // 691
    L"Dash count less than 2",                                                                // 692
    L"Bad complex LineType element type",                                                     // 693
    L"Continuous pattern length is not zero",                                                 // 694
    L"Description unprintable",                                                               // 695
    L"Last height %g",                                                                        // 696
    L"Scale factor %g not in range",                                                          // 697
    L"Text size %g not in range",                                                             // 698
    L"Viewport Id is Null",                                                                   // 699
    L"Viewport Id",                                                                           // 700
    L"File section \"%ls\" has invalid data",                                                 // 701
    L"Unknown System Variable %ls",                                                           // 702
    L"Unknown Symbol Table %ls",                                                              // 703
    L"Ignored",                                                                               // 704
    L"Dimension overrides data with group code %d",                                           // 705
    L"Dimension overrides",                                                                   // 706
    L"Dimension block rotation (%g)",                                                         // 707
    L"Dimension oblique angle (%g)",                                                          // 708
    L"Dimension text rotation (%g)",                                                          // 709
    L"Dimension TextStyle Id is Null",                                                        // 710
    L"Dimension TextStyleTableRecord",                                                        // 711
    L"Annotation enabled but Id is Null",                                                     // 712
    L"Annotation disabled but Id is Not Null",                                                // 713
    L"Disable annotation",                                                                    // 714
    L"Set to Null",                                                                           // 715
    L"Annotation Id %ls",                                                                     // 716
    L"DimensionStyle %ls",                                                                    // 717
    L"Arrow head block",                                                                      // 718
    L"Height (%g)",                                                                           // 719
    L"WidthFactor (%g)",                                                                      // 720
    L"ObliqueAngle (%g)",                                                                     // 721
    L"TextStyle (%ls)",                                                                       // 722
    L"Mirroring invalid bits",                                                                // 723
    L"Dimension Id %ls",                                                                      // 724
    L"Entity %ls in group does not have group as persistent reactor",                         // 725
    L"Add persistent reactor",                                                                // 726
    L"Has only %d vertices",                                                                  // 727
    L"%d vertices added",                                                                     // 728
    L"Layer %ls doesn't match to owner",                                                      // 729
    L"LineType %ls doesn't match to owner",                                                   // 730
    L"Color %d doesn't match to owner",                                                       // 731
    L"Should match to owner",                                                                 // 732
    L"Curves and smooth surface type (%d)",                                                   // 733
    L"Has %d vertices, but %d bulges",                                                        // 734
    L"num bulges > num vertices",                                                             // 735
    L"Set num bulges to num vertices",                                                        // 736
    L"Has %d vertices, but %d widths",                                                        // 737
    L"num widths > num vertices",                                                             // 738
    L"Set num widths to num vertices",                                                        // 739
    L"Has %d vertices, but %d vertex identifiers",                                            // 740
    L"num identifiers > num vertices",                                                        // 741
    L"Set num identifiers to num vertices",                                                   // 742
    L"Fit type",                                                                              // 743
    L"Entry object %ls",                                                                      // 744
    L"Cross references %ls in entities list",                                                 // 745
    L"Multiple entries of reference %ls",                                                     // 746
    L"Last entity %ls does not match to last reference %ls in container",                     // 747
    L"Invalid use of entity %ls",                                                             // 748
    L"Invalid subentity type %ls",                                                            // 749
    L"Invalid vertex index",                                                                  // 750
    L"Polyface Mesh has no valid faces",                                                      // 751
    L"Polyface Mesh vertex after face",                                                       // 752
    L"Polyface Mesh vertex's number",                                                         // 753
    L"Polyface Mesh face's number",                                                           // 754
    L"BlockTableRecord %ls is erased",                                                        // 755
    L"BlockTableRecord %ls",                                                                  // 756
    L"BlockTableRecord %ls is missing",                                                       // 757
    L"Scale has zero component (%g %g %g)",                                                   // 758
    L"Scale must have no zero components",                                                    // 759
    L"Can't resolve Shape name \"%ls\"",                                                      // 760
    L"Shape Style (font file) is not set",                                                    // 761
    L"Shape number is not set",                                                               // 762
    L"Can't get Shape name without \"%ls\"",                                                  // 763
    L"Normal direction (%g %g %g)",                                                           // 764
    L"Must be perpendicular to Major Axis",                                                   // 765
    L"Adjusted",                                                                              // 766
    L"Ratio %lf",                                                                             // 767
    L"Start angle (%lf) and end angle are equal (degenerate geometry)",                       // 768
    L"Control points of spline are coincident",                                               // 769
    L"Knot vector of spline",                                                                 // 770
    L"XRecord contains invalid groupcode",                                                    // 771
    L"XRecord handle %ls",                                                                    // 772
    L"XRecord %d (%g,%g,%g)",                                                                 // 773
    L"XRecord %d (%g)",                                                                       // 774
    L"Number of rows (%d)",                                                                   // 775
    L"Number of columns (%d)",                                                                // 776
    L"Normalized",                                                                            // 777
    L"Invalid Thickness",                                                                     // 778
    L"Set to 0",                                                                              // 779
    L"Recover .dwg file.",                                                                    // 780
    L"Header section-locator",                                                                // 781
    L"Classes section-locator",                                                               // 782
    L"ObjectMap section-locator",                                                             // 783
    L"Section-locator records",                                                               // 784
    L"CRC does not match in %ls",                                                             // 785
    L"Skip",                                                                                  // 786
    L"%ls address %08X",                                                                      // 787
    L"File too short",                                                                        // 788
    L"Failed",                                                                                // 789
    L"Recovery failed.",                                                                      // 790
    L"Audit recovered Database.",                                                             // 791
    L"Handle table (ObjectMap) was reconstructed from objects.",                              // 792
    L"Total objects in the handle table found %d.",                                           // 793
    L"Loaded objects %d (with errors %d). Invalid objects %d.",                               // 794
    L"Total errors found during recover: %d.",                                                // 795
    L"Database header has errors",                                                            // 796
    L"Sections",                                                                              // 797
    L"ObjectMap",                                                                             // 798
    L"Header",                                                                                // 799
    L"Second header",                                                                         // 800
    L"Classes",                                                                               // 801
    L"Database handseed (%ls) is less than next available handle (%ls)",                      // 802
    L"Object %ls",                                                                            // 803
    L"ObjFreeSpace data does not match section-locator ObjFreeSpace size",                    // 804
    L"ObjFreeSpace section",                                                                  // 805
    L"Template section",                                                                      // 806
    L"Preview image",                                                                         // 807
    L"Unknown section",                                                                       // 808
    L"Second header after ObjFreeSpace data",                                                 // 809
    L"Second header by address from file header (ObjFreeSpace end)",                          // 810
    L"Start sentinel of SecondHeader not found",                                              // 811
    L"Resize",                                                                                // 812
    L"Reconstruct",                                                                           // 813
    L"ObjectMap has errors",                                                                  // 814
    L"Recover",                                                                               // 815
    L"Add",                                                                                   // 816
    L"Remains entry",                                                                         // 817
    L"Class %ls is missing",                                                                  // 818
    L"Add class",                                                                             // 819
    L"Classes list",                                                                          // 820
    L"Object %ls",                                                                            // 821
    L"Object %ls has invalid offset %08X",                                                    // 822
    L"Object %ls has invalid size %d",                                                        // 823
    L"Object at address %08X has invalid size %d",                                            // 824
    L"Object %ls has handle different from ObjectMap Handle %ls",                             // 825
    L"Object %ls has invalid data",                                                           // 826
    L"Record %ls is skipped",                                                                 // 827
    L"Root object %ls",                                                                       // 828
    L"Unable to recover root tables",                                                         // 829
    L"%ls (%ls)",                                                                             // 830
    L"Invalid class type of %ls",                                                             // 831
    L"MLineStyle Standard",                                                                   // 832
    L"PlotStyle Normal",                                                                      // 833
    L"RegApp ZIRE",                                                                           // 834
    L"LineType ByBlock",                                                                      // 835
    L"LineType ByLayer",                                                                      // 836
    L"LineType Continuous",                                                                   // 837
    L"Layer Zero",                                                                            // 838
    L"Paper Space has no Layout",                                                             // 839
    L"Model Space has no Layout",                                                             // 840
    L"Paper Space",                                                                           // 841
    L"Model Space",                                                                           // 842
    L"Unable to recover address of section %ls",                                              // 843
    L"GrData of entity %ls has invalid length %d",                                            // 844
    L"Can't restore %ls from Proxy",                                                          // 845
    L"Empty proxy entity %ls",                                                                // 846
    L"Proxy object of AC21 version uses unexpected format of binary data",                    // 847
    L"File header has errors",                                                                // 848
    L"Second file header has errors",                                                         // 849
    L"Table %ls records section has error(s)",                                                // 850
    L"%ls record (index = %d) has error: %ls",                                                // 851
    L"Load entity %ls on address %X error",                                                   // 852
    L"Duplicate or invalid handle %ls",                                                       // 853
    L"Invalid record index %d",                                                               // 854
    L"Dimension block missing. %ls will be removed.",                                         // 855
    L"Unknown DXF file version.",                                                             // 856
    L"Module %ls has incompatible version",                                                   // 857
    L"Error unloading module \"%ls\"\nNyError: %ls",                                          // 858
    L"Object of class %ls can't be cast to %ls.",                                             // 859
    L"Paper Space View \"%ls\" has lens length value other than 50.0 (%g). Zire crashes on such "
    L"dxf files. It will be saved as 50.0.",                                                  // 860
    L"Code page conversion is impossible because conversion table for \"%ls\" is missing.",   // 861
    L"TableStyle (%ls)",                                                                      // 862
    L"Audit Failed",                                                                          // 863
    L"Reference to Block %ls is cyclic",                                                      // 864
    L"Database current: %ls",                                                                 // 865
    L"Requires an integer between %d and %d.",                                                // 866
    L"Requires a real between %g and %g.",                                                    // 867
    L"Requires %d or %d only.",                                                               // 868
    L"%ls only valid in Model Space.",                                                        // 869
    L"Command canceled.",                                                                     // 870
    L"*Cancel*",                                                                              // 871
    L"Saving to %ls ...",                                                                     // 872
    L"Auditing...",                                                                           // 873
    L"Pre-Loading R14 .dwg file...",                                                          // 874
    L"Loading Handles...",                                                                    // 875
    L"Loading .dwg file...",                                                                  // 876
    L"Loading from %s ...",                                                                   // 877
    L"Recovering .dwg file...",                                                               // 878
    L"Recovering file header...",                                                             // 879
    L"Recovering objects...",                                                                 // 880
    L"Loading Object Map from Objects...",                                                    // 881
    L"Loading Object Map...",                                                                 // 882
    L"Loading .dxf file...",                                                                  // 883
    L"Resolving header round trip...",                                                        // 884
    L"Undoing conversion",                                                                    // 885
    L"Database conversion : ",                                                                // 886
    L"Cannot set %s to that value.",                                                          // 887
    L"Duplicate ownership of reference %ls",                                                  // 888
    L"Error in drawing header on line/offset %d.",                                            // 889
    L"Syntax error or premature end of file on line/offset %d.",                              // 890
    L"Layout has invalid ModelType flag",                                                     // 891
    L"Substituting font \"%ls\" by font \"%ls\"",                                             // 892
    L"  (font path: \"%ls\")",                                                                // 893
    L"Substituting font \"%ls\" by default font.",                                            // 894
    L"Substituting font \"%ls\" by default gdt font.",                                        // 895
    L"Modeling operation error:\n%ls",                                                        // 896
    L"Nodes are not sorted (will be fixed)",                                                  // 897
    L"Sorted",                                                                                // 898
    L"Invalid Constraint Geometry",                                                           // 899
    L"Action Body is Invalid",                                                                // 900
    L"Id Source BTR",                                                                         // 901
    L"Entity provider of AssocArrayItem locator(\"%d\", \"%d\", \"%d\")",                     // 902
    L"Inventor exported custom objects can't be saved to .dxf. Their geometry will be lost.", // 903
    L"Invalid Definition ID",                                                                 // 904
    L"action status",                                                                         // 905
    L"evaluation queue",                                                                      // 906
    L"'Changed Directly'",                                                                    // 907
    L"parameter array",                                                                       // 908
    L"null object id(s) found",                                                               // 909
};

constexpr unsigned int kFirstHostMessage = 505;
static_assert(kFirstHostMessage == static_cast<unsigned int>(kNyResultCount),
              "host messages follow the result texts");
static_assert(kFirstHostMessage + sizeof(kHostMessages) / sizeof(kHostMessages[0]) ==
                  kNyMessageCount,
              "the message table holds 910 rows");
} // namespace

const wchar_t* nyMessageText(unsigned int code)
{
  if (code < kFirstHostMessage) return nyResultText(static_cast<int>(code));
  if (code < kNyMessageCount) return kHostMessages[code - kFirstHostMessage];
  return nullptr;
}
